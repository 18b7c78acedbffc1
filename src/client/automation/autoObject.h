// An object that automation clients reach: its members (dispatch id, name,
// method or property, argument and result types) and the three ways a client
// uses them. The server finds a member by its name, checks the arguments
// against its types and calls Get, Put or Call; the bus layer only
// translates. Texts are program text (Shift-JIS) on this side.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// short (16-bit), unsigned short, long (32-bit), text, another object.
enum class EautoType { kVoid, kShort, kUShort, kLong, kString, kObject };
enum class EautoMemberKind { kMethod, kProperty };

class CautoObject;

struct DautoValue {
    EautoType type = EautoType::kVoid;
    long number = 0;
    std::string text;
    std::shared_ptr<CautoObject> object;

    static DautoValue Short(long value) { return {EautoType::kShort, value, {}, nullptr}; }
    static DautoValue UShort(long value) { return {EautoType::kUShort, value, {}, nullptr}; }
    static DautoValue Long(long value) { return {EautoType::kLong, value, {}, nullptr}; }
    static DautoValue Text(std::string value) {
        return {EautoType::kString, 0, std::move(value), nullptr};
    }
    static DautoValue Object(std::shared_ptr<CautoObject> value) {
        return {EautoType::kObject, 0, {}, std::move(value)};
    }
};

// Error codes clients see beside the text.
inline constexpr int kAutoErrInvalidKind = 1001;
inline constexpr int kAutoErrInvalidDocType = 1002;
inline constexpr int kAutoErrWrongDocument = 1003;
inline constexpr int kAutoErrServerBusy = 1011;
// The framework's "set not supported" of a read-only property.
inline constexpr int kAutoErrSetNotSupported = 383;
// An argument the member cannot take (also a text with a character that has
// no Shift-JIS form).
inline constexpr int kAutoErrInvalidArgument = 5;
// The object's document or window is gone.
inline constexpr int kAutoErrObjectGone = 424;
// No such member, object or class.
inline constexpr int kAutoErrUnknownName = 438;
// The caller may not use the server (another user).
inline constexpr int kAutoErrPermissionDenied = 70;
// The window limit or a failure kept a document from opening.
inline constexpr int kAutoErrCannotCreate = 429;

struct DautoError {
    int code = 0;
    std::string text;
};

struct DautoResult;

// The answer of a call whose work goes on after the call returns (a sed step
// off the window's thread): the bus layer keeps the caller waiting and gives
// it the answer once the work ends. Used on the user-interface thread only.
// An answer that is never given (the work's owner went) answers that the
// work was ended, so no caller waits for ever.
class CautoLaterAnswer {
  public:
    using Deliver = std::function<void(DautoResult)>;

    ~CautoLaterAnswer();
    // The bus layer: where the answer goes; an answer already given goes at
    // once.
    void Then(Deliver deliver);
    // The work: its answer, given once.
    void Answer(DautoResult result);

  private:
    Deliver deliver_;
    std::unique_ptr<DautoResult> given_;
    bool answered_ = false;
};

struct DautoResult {
    DautoValue value;
    std::optional<DautoError> error;
    // Set when the answer comes later; value and error are then empty. A
    // later answer is never an object.
    std::shared_ptr<CautoLaterAnswer> later;

    static DautoResult Of(DautoValue value) { return {std::move(value), std::nullopt, nullptr}; }
    static DautoResult Short(long value) { return Of(DautoValue::Short(value)); }
    static DautoResult Text(std::string text) { return Of(DautoValue::Text(std::move(text))); }
    static DautoResult None() { return {}; }
    static DautoResult Fail(int code, std::string text) {
        return {{}, DautoError{code, std::move(text)}, nullptr};
    }
    static DautoResult Later(std::shared_ptr<CautoLaterAnswer> answer) {
        return {{}, std::nullopt, std::move(answer)};
    }
    bool Ok() const { return !error.has_value(); }
};

struct DautoMember {
    int dispid = 0;
    std::string_view name;
    EautoMemberKind kind = EautoMemberKind::kMethod;
    // A property's type, or a method's result.
    EautoType type = EautoType::kVoid;
    std::array<EautoType, 4> args{};
    int argCount = 0;
};

// The short forms the objects' member tables are written in.
namespace automember {
using T = EautoType;
inline constexpr EautoMemberKind kProp = EautoMemberKind::kProperty;
inline constexpr EautoMemberKind kMethod = EautoMemberKind::kMethod;
}  // namespace automember

class CautoObject {
  public:
    virtual ~CautoObject() = default;

    // The interface's short name: "App", "Doc", "Tool", "Window".
    virtual std::string_view InterfaceName() const = 0;
    virtual std::span<const DautoMember> Members() const = 0;
    virtual DautoResult Get(int dispid) = 0;
    virtual DautoResult Put(int dispid, const DautoValue& value) = 0;
    virtual DautoResult Call(int dispid, std::span<const DautoValue> args) = 0;
    // The last client reference is gone.
    virtual void OnFinalRelease() {}

    const DautoMember* FindMember(std::string_view name) const {
        for (const DautoMember& member : Members()) {
            if (member.name == name) {
                return &member;
            }
        }
        return nullptr;
    }
};

inline CautoLaterAnswer::~CautoLaterAnswer() {
    if (!answered_ && deliver_) {
        deliver_(DautoResult::Fail(kAutoErrObjectGone, "the call's work was ended unfinished"));
    }
}

inline void CautoLaterAnswer::Then(Deliver deliver) {
    deliver_ = std::move(deliver);
    if (given_) {
        deliver_(std::move(*given_));
        given_.reset();
    }
}

inline void CautoLaterAnswer::Answer(DautoResult result) {
    if (answered_) {
        return;
    }
    answered_ = true;
    if (deliver_) {
        deliver_(std::move(result));
    } else {
        given_ = std::make_unique<DautoResult>(std::move(result));
    }
}
