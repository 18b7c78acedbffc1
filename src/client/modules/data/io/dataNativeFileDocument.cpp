/*
 * Moves a document between its owners and the native file writer and reader. Saving collects the
 * owners' blocks into a DdataNativeFileParts and gives them, with the store, to the writer.
 * Opening runs in two stages: the reader calls TakeParts after checking the file and before
 * clearing the store, and ReadWith finishes once the reader returns. In between, saved_ holds the
 * undo copy and checked_ the values still to be taken; both are empty outside a read.
 */
#include "client/modules/data/io/dataNativeFileDocument.h"

#include <cstdint>
#include <vector>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/data/io/dataNIo.h"
#include "client/modules/data/io/dataNativeFileReader.h"
#include "client/modules/data/io/dataNativeFileWriter.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/defword/defwordMgr.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"

namespace {

const std::uint8_t* Bytes(const std::string& block) {
    return reinterpret_cast<const std::uint8_t*>(block.data());
}

}  // namespace

bool CdataNativeFileDocument::GatherParts(DdataNativeFileParts& parts) {
    const int direction = param_.GetDirection();
    parts.importKind = io_.GetImportKind();
    parts.japaneseToEnglish = direction == 1;
    parts.extension = io_.GetExtension();
    parts.title = param_.GetDocInfo().m_strAppName;
    parts.catalogue = io_.GetCataloguePath();
    parts.colourSlots = colours_.GetAssignWords();

    int length = 0;
    // The call with a null buffer asks for the length; the second fills the buffer, and the length
    // it leaves decides how many bytes are kept. With length 0, dictIdData stays empty.
    param_.GetDictIDManager()->SaveData(nullptr, &length);
    parts.dictIdData.clear();
    if (length > 0) {
        std::vector<std::uint8_t> buffer(static_cast<size_t>(length) + 1);
        param_.GetDictIDManager()->SaveData(buffer.data(), &length);
        parts.dictIdData.assign(buffer.begin(), buffer.begin() + length);
    }

    size_t size = 0;
    parts.modeBlock.clear();
    parts.dictBlock.clear();
    parts.tmSearchBlock.clear();
    parts.spellBlock.clear();
    parts.defwordBlock.clear();
    // The chain stops at the first owner that does not answer 1, leaving parts half filled; the
    // callers here then drop it. size is not read, as each string carries its own length.
    if (param_.WriteModeBlock(parts.modeBlock, size) != 1 ||
        param_.SaveDict(parts.dictBlock, size) != 1 ||
        param_.WriteTmSearchBlock(parts.tmSearchBlock, size) != 1 ||
        param_.WriteSpellBlock(parts.spellBlock, size) != 1) {
        return false;
    }
    std::vector<std::uint8_t> setup;
    int setupSize = 0;
    if (app_.WriteSetupBlock(direction, setup, &setupSize) != 1) {
        return false;
    }
    parts.setupBlock.assign(setup.begin(), setup.end());
    param_.GetDefwordMgr()->CreateSaveBlock(parts.defwordBlock, size);
    return true;
}

short CdataNativeFileDocument::WriteNativeFile(const char* path, int quiet) {
    DdataNativeFileParts parts;
    if (!GatherParts(parts)) {
        return GatherFailed(path);
    }
    return CdataNativeFileWriter(store_).WriteNativeFile(path, parts, quiet);
}

short CdataNativeFileDocument::WriteNativeFileThrough(const char* path,
                                                      const CdataNativeFileWriter::Replace& write) {
    DdataNativeFileParts parts;
    if (!GatherParts(parts)) {
        return GatherFailed(path);
    }
    return CdataNativeFileWriter(store_).WriteThrough(path, parts, 1, write);
}

short CdataNativeFileDocument::BuildNativeFile(const char* path, std::string& bytes) {
    DdataNativeFileParts parts;
    if (!GatherParts(parts)) {
        return GatherFailed(path);
    }
    CdataNativeFileWriter writer(store_);
    // A code other than 0 goes through ReportWrite with system error 0, since the failure lies in
    // building the bytes, not in writing them.
    const short rc = writer.BuildBytes(parts, 1, bytes);
    return rc == 0 ? 0 : writer.ReportWrite(path, rc, 0, 1);
}

short CdataNativeFileDocument::ReportNativeWrite(const char* path, int error) {
    return CdataNativeFileWriter(store_).ReportWrite(path, 0, error, 1);
}

// Without a message desk nothing is shown, but the caller still gets the failure code.
short CdataNativeFileDocument::GatherFailed(const char* path) {
    if (CmsgApi* msg = store_.GetMsgApi(); msg != nullptr) {
        msg->Display(kMsgStyleStatus, 40007);
        msg->Display(kMsgStyleFileError, 40230, path != nullptr ? path : "");
    }
    return CdataNativeFileWriter::kWriteFailed;
}

short CdataNativeFileDocument::ReadNativeFile(const char* path) {
    return ReadWith([path](CdataNativeFileReader& reader, DdataNativeFileParts& parts,
                           const CdataNativeFileReader::PartsTaker& take) {
        return reader.ReadNativeFile(path, parts, take);
    });
}

short CdataNativeFileDocument::ReadNativeFile(plat::FileByteStream& stream, const char* name) {
    return ReadWith([&stream, name](CdataNativeFileReader& reader, DdataNativeFileParts& parts,
                                    const CdataNativeFileReader::PartsTaker& take) {
        return reader.ReadNativeFile(stream, name, parts, take);
    });
}

// Shared by both overloads, which differ in where the bytes come from. If the file is damaged or
// TakeParts refuses it, saved_ is still empty and there is nothing to undo here; if the store
// fails after TakeParts answered true, saved_ is set and the owners are put back.
short CdataNativeFileDocument::ReadWith(const Read& read) {
    DdataNativeFileParts parts;
    saved_.reset();
    checked_.reset();
    CdataNativeFileReader reader(store_);
    const short rc =
        read(reader, parts, [this](const DdataNativeFileParts& p) { return TakeParts(p); });
    // An rc of 0 means that TakeParts succeeded, so checked_ holds a value, and that the reader
    // has filled parts, which it does as its last step.
    if (rc == 0) {
        colours_ = checked_->colours;
        param_.GetDefwordMgr()->GetList().CopyFrom(checked_->words);
        param_.GetDefwordMgr()->SetInUse(checked_->wordsInUse);
        io_.SetImportKind(parts.importKind);
        io_.SetExtension(parts.extension);
        io_.SetCataloguePath(parts.catalogue);
    } else if (saved_) {
        // The store refused the elements after the owners had taken their
        // blocks: the owners go back to what they held.
        RestoreOwners(*saved_);
    }
    saved_.reset();
    checked_.reset();
    return rc;
}

bool CdataNativeFileDocument::TakeParts(const DdataNativeFileParts& parts) {
    const int direction = param_.GetDirection();
    // Tested before anything is changed. With direction 1 a file not marked japaneseToEnglish
    // gives false != true and is refused; with another direction a marked one is.
    if (parts.japaneseToEnglish != (direction == 1)) {
        return false;
    }
    // These readers are tried on copies; the copies are taken only when the
    // whole file has been read.
    Checked checked{colours_, {}, 0};
    if (checked.colours.SetAssignWords(parts.colourSlots) != 1) {
        return false;
    }
    // A scratch manager of the same direction; its list and in-use value are copied out because it
    // ends with this call.
    CdefwordMgr words(nullptr, direction);
    if (words.ReadSaveBlock(parts.defwordBlock.data(), parts.defwordBlock.size()) != 1) {
        return false;
    }
    checked.words.CopyFrom(words.GetList());
    checked.wordsInUse = words.GetInUse();
    // Read into a local object first, so that a bad block is refused before the document's own
    // issuer is touched.
    CmtBridgeManageDictID dictIds;
    if (dictIds.LoadData(Bytes(parts.dictIdData), static_cast<int>(parts.dictIdData.size())) != 1) {
        return false;
    }

    // The document parameters' readers change their object as they go: a
    // later refusal puts back what the earlier ones changed.
    Saved saved;
    if (!SaveOwners(saved)) {
        return false;
    }
    // The first refusal ends the chain. If ReadSpellBlock refuses, the mode, setup and search
    // blocks have already been read in, and RestoreOwners has to undo them.
    bool taken =
        param_.ReadModeBlock(parts.modeBlock.data(), parts.modeBlock.size(), 0) == 1 &&
        app_.ReadSetupBlock(direction, parts.setupBlock.data(), parts.setupBlock.size()) == 1 &&
        param_.ReadTmSearchBlock(parts.tmSearchBlock.data(), parts.tmSearchBlock.size()) == 1 &&
        param_.ReadSpellBlock(parts.spellBlock.data(), parts.spellBlock.size()) == 1;
    if (taken) {
        // Dictionaries new to the direction get their ids from the file's
        // issuer, so it must be in place before the list is read.
        *param_.GetDictIDManager() = dictIds;
        taken = param_.LoadDict(parts.dictBlock.data(), parts.dictBlock.size()) == 1;
    }
    if (!taken) {
        RestoreOwners(saved);
        return false;
    }
    // Kept past this call because the store can still fail; ReadWith then chooses between checked_
    // and saved_.
    saved_ = std::move(saved);
    checked_ = std::move(checked);
    return true;
}

// Has to run before the first block is read into an owner, as RestoreOwners needs the earlier
// values. The mode values are kept as a written block, the rest as copies.
bool CdataNativeFileDocument::SaveOwners(Saved& saved) {
    size_t size = 0;
    if (param_.WriteModeBlock(saved.modeBlock, size) != 1) {
        return false;
    }
    saved.tmSearch = param_.TmSearch();
    saved.spell = param_.Spell();
    saved.dictInfo = param_.DictInfo();
    saved.styleName = app_.GetStyleName(param_.GetDirection());
    saved.dictIds = *param_.GetDictIDManager();
    return true;
}

void CdataNativeFileDocument::RestoreOwners(const Saved& saved) {
    // The mode block also carries translation-memory and dictionary values;
    // the records copied below put those back as they were.
    if (param_.ReadModeBlock(saved.modeBlock.data(), saved.modeBlock.size(), 0) != 1) {
        // A failed read-back is traced and does not stop the restoring: the records, the style
        // name and the ids below are still put back.
        CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
        CtraceApi::TraceFile("the document's own mode block of %d bytes did not read back",
                             static_cast<int>(saved.modeBlock.size()));
    }
    param_.TmSearch() = saved.tmSearch;
    param_.Spell() = saved.spell;
    param_.DictInfo() = saved.dictInfo;
    app_.SetStyleName(param_.GetDirection(), saved.styleName);
    *param_.GetDictIDManager() = saved.dictIds;
}
