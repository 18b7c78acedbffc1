// Saves a whole document as a native bilingual file and opens one again,
// with the owners of every part of it: the sentence store, its import/export
// object, the colour table, the settings object and the document
// parameters (with their dictionary-id issuer and defined-word manager).
//
// Opening is all or nothing: a file that any owner refuses leaves the
// store and every owner as they were.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "client/modules/data/appParam/editNColorTable.h"
#include "client/modules/data/docParam/dataDocParamDictInfo.h"
#include "client/modules/data/docParam/dataDocParamRecords.h"
#include "client/modules/data/io/dataNativeFileParts.h"
#include "client/modules/data/io/dataNativeFileReader.h"
#include "client/modules/data/io/dataNativeFileWriter.h"
#include "client/modules/defword/dataDefinedWordList.h"
#include "components/mtbridge/mtBridgeManageDictID.h"

class CdataAppParam;
class CdataDocParam;
class CdataNBase;
class CdataNIo;

class CdataNativeFileDocument {
  public:
    CdataNativeFileDocument(CdataNBase& store, CdataNIo& io, CeditNColorTable& colours,
                            CdataAppParam& app, CdataDocParam& param)
        : store_(store), io_(io), colours_(colours), app_(app), param_(param) {}

    // The parts the owners hold now; false when an owner could not give its
    // block.
    bool GatherParts(DdataNativeFileParts& parts);

    // As CdataNativeFileWriter::WriteNativeFile; -2004 (with the write
    // failure messages) when the parts could not be gathered.
    short WriteNativeFile(const char* path, int quiet);

    // Quietly, through write (see CdataNativeFileWriter::WriteThrough): the
    // file is written as it is made, never held whole.
    short WriteNativeFileThrough(const char* path, const CdataNativeFileWriter::Replace& write);

    // Quietly, the bytes WriteNativeFile writes, for a write elsewhere; a
    // failure as WriteNativeFile's with its messages.
    short BuildNativeFile(const char* path, std::string& bytes);
    // What WriteNativeFile shows and answers once those bytes were written
    // with the system's error number `error` (0 when none).
    short ReportNativeWrite(const char* path, int error);

    // As CdataNativeFileReader::ReadNativeFile, the parts going back to
    // their owners. A file of the other direction, or one whose block an
    // owner refuses, is refused as damaged (-2002) with nothing changed.
    short ReadNativeFile(const char* path);
    // The same for a file the caller has open in stream; name is used in
    // messages.
    short ReadNativeFile(plat::FileByteStream& stream, const char* name);

  private:
    // Reads through read, which hands the parts to the taker it is given.
    using Read = std::function<short(CdataNativeFileReader&, DdataNativeFileParts&,
                                     const CdataNativeFileReader::PartsTaker&)>;
    short ReadWith(const Read& read);
    // The write failure messages when the owners' parts cannot be gathered.
    short GatherFailed(const char* path);

    // What the document parameters and the settings object held before the
    // file's blocks were read into them.
    struct Saved {
        std::string modeBlock;
        DdataDocParamTmSearch tmSearch;
        DdataDocParamSpell spell;
        DdataDocParamDictInfo dictInfo;
        std::string styleName;
        CmtBridgeManageDictID dictIds;
    };
    // The parts checked on copies, to be taken once the store holds the file.
    struct Checked {
        CeditNColorTable colours;
        CdataDefinedWordList words;
        int wordsInUse = 0;
    };

    // Reads every block into its owner; on a refusal puts back what it had
    // changed and answers false.
    bool TakeParts(const DdataNativeFileParts& parts);
    bool SaveOwners(Saved& saved);
    void RestoreOwners(const Saved& saved);

    CdataNBase& store_;
    CdataNIo& io_;
    CeditNColorTable& colours_;
    CdataAppParam& app_;
    CdataDocParam& param_;
    std::optional<Saved> saved_;
    std::optional<Checked> checked_;
};
