// The map from each window that owns document parameters to its parameters,
// and the frame enumerations built on it.
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/data/io/dataTextStatistics.h"
#include "client/seams/quorinAppServices.h"
#include "client/seams/quorinFrameWndApi.h"

// The map takes ownership. Setting a frame again destroys its former parameters, so pointers taken
// from GetDocParam die with them. With a null frame the parameters are destroyed on return. Null
// parameters can be stored, which is why the loops below test for them.
void CdataAppParam::SetDocParam(CquorinFrameWndApi* frame, std::unique_ptr<CdataDocParam> param) {
    if (frame != nullptr) {
        m_frameMap[frame] = std::move(param);
    }
}

// The result stays owned by the map. With no active frame the lookup uses null, which SetDocParam
// never stores, so the answer is null.
CdataDocParam* CdataAppParam::GetDocParam(CquorinFrameWndApi* frame) const {
    if (frame == nullptr) {
        frame = m_pActiveFrame;
    }
    auto it = m_frameMap.find(frame);
    return it != m_frameMap.end() ? it->second.get() : nullptr;
}

void CdataAppParam::RemoveDocParam(CquorinFrameWndApi* frame) {
    // Clearing the active frame keeps GetDocParam(nullptr) from looking up a frame that has been
    // removed.
    if (frame == m_pActiveFrame) {
        m_pActiveFrame = nullptr;
    }
    m_frameMap.erase(frame);
}

CquorinFrameWndApi* CdataAppParam::GetFrameOfDocParam(const CdataDocParam* param) const {
    // An entry may hold null parameters, so without this test a null argument could match such a
    // frame.
    if (param == nullptr) {
        return nullptr;
    }
    for (const auto& [frame, value] : m_frameMap) {
        if (value.get() == param) {
            return frame;
        }
    }
    return nullptr;
}

// Direction -1 counts both directions; with frames of directions 0, 0 and 1 visible, -1 gives 3
// and 0 gives 2.
int CdataAppParam::CountVisibleFrames(int direction) const {
    int count = 0;
    for (const auto& [frame, param] : m_frameMap) {
        if (param != nullptr && frame->IsWindowVisible() &&
            (direction == -1 || param->GetDirection() == direction)) {
            ++count;
        }
    }
    return count;
}

int CdataAppParam::CountChildFrames(int direction) const {
    int count = 0;
    for (const auto& [frame, param] : m_frameMap) {
        if (param != nullptr && frame->GetFrameWndKind() == CquorinFrameWndApi::kChildFrame &&
            frame->HasVisibleStyle() && (direction == -1 || param->GetDirection() == direction)) {
            ++count;
        }
    }
    return count;
}

void CdataAppParam::MaximizeFirstChild(CquorinFrameWndApi* frame) {
    if (m_nFirstChildMaximized == 0 && m_frame.maximize != 0 && frame != nullptr) {
        frame->MaximizeInParent();
    }
    // Set even when nothing was maximized, so only the first call can ever maximize.
    m_nFirstChildMaximized = 1;
}

void CdataAppParam::ShowProgressBarInFrames() {
    for (const auto& [frame, param] : m_frameMap) {
        if (frame->GetFrameWndKind() == CquorinFrameWndApi::kChildFrame) {
            frame->ShowProgressBar(m_frame.progressBar != 0);
        }
    }
}

// Answers 0 at once unless the application is a multi-server, even while a frame translates.
int CdataAppParam::IsAnyFrameRunning() const {
    if (m_pApp == nullptr || !m_pApp->IsMultiServer()) {
        return 0;
    }
    for (const auto& [frame, param] : m_frameMap) {
        if (param == nullptr) {
            continue;
        }
        CquorinFrameWndApi::Kind kind = frame->GetFrameWndKind();
        if ((kind == CquorinFrameWndApi::kChildFrame ||
             kind == CquorinFrameWndApi::kVerifyTranWindow) &&
            frame->IsTranslating()) {
            return 1;
        }
    }
    return 0;
}

bool CdataAppParam::IsJapaneseText(const char* buffer, size_t size) {
    // The share must exceed 40: exactly 40.0 counts as not Japanese. The size bounds the text, so
    // the buffer needs no terminator.
    return GetTextStatistics(std::string_view(buffer, size)).japanese > 40.0;
}
