// The commands of the add-in's toolbar and menu in Writer, and their URLs
// ("vnd.varnel.tolvane:Next" and so on) as Addons.xcu names them.
#pragma once

#include <optional>
#include <string_view>

#include "addin/tolvane/TolvaneAddin/addinHostApi.h"

// Keeps its colon because the Protocol field of a parsed URL keeps one too:
// "vnd.varnel.tolvane:Next" splits into this prefix and the path "Next".
inline constexpr std::string_view kWriterProtocol = "vnd.varnel.tolvane:";

enum class EwriterCommand {
    kNext,
    kPrevious,
    kSend,
    kReplace,
    kRun,
    kOptimize,
    kSettings,
    kEdition0,
    kEdition1,
};

// Must agree with the kEdition entries of the enum and of kWriterCommands; a third item needs a
// change in all three places.
inline constexpr int kWriterEditionItems = 2;

struct DwriterCommandName {
    EwriterCommand command;
    std::string_view path;
};

inline constexpr DwriterCommandName kWriterCommands[] = {
    {EwriterCommand::kNext, "Next"},         {EwriterCommand::kPrevious, "Previous"},
    {EwriterCommand::kSend, "Send"},         {EwriterCommand::kReplace, "Replace"},
    {EwriterCommand::kRun, "Run"},           {EwriterCommand::kOptimize, "Optimize"},
    {EwriterCommand::kSettings, "Settings"}, {EwriterCommand::kEdition0, "Edition0"},
    {EwriterCommand::kEdition1, "Edition1"},
};

// Compares the whole path, case included, so "next" or an empty path gives nullopt, and the
// protocol handler then offers no dispatch for that URL.
inline std::optional<EwriterCommand> WriterCommandOfPath(std::string_view path) {
    for (const DwriterCommandName& name : kWriterCommands) {
        if (name.path == path) {
            return name.command;
        }
    }
    return std::nullopt;
}

// The button of the core a command stands for; none for the edition items.
inline std::optional<EaddinButton> WriterButtonOf(EwriterCommand command) {
    // The core's button names differ from the toolbar's in places: Previous is kForward, Replace
    // is kReceive and Settings is kOption. Go by this switch, not by the names.
    switch (command) {
        case EwriterCommand::kNext:
            return EaddinButton::kNext;
        case EwriterCommand::kPrevious:
            return EaddinButton::kForward;
        case EwriterCommand::kSend:
            return EaddinButton::kSend;
        case EwriterCommand::kReplace:
            return EaddinButton::kReceive;
        case EwriterCommand::kRun:
            return EaddinButton::kRun;
        case EwriterCommand::kOptimize:
            return EaddinButton::kOptimize;
        case EwriterCommand::kSettings:
            return EaddinButton::kOption;
        default:
            return std::nullopt;
    }
}
