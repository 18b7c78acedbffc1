// The blocks the document file stores for a document's parameters: the
// translation-memory block, the English-check block and the dictionary
// block. Writers append to the caller's buffer; readers parse into a scratch
// copy, check every length against the bytes left and change the document
// only when the whole block was read.
#include "client/modules/data/docParam/dataDocParam.h"
#include "components/msgdesk/traceApi.h"
#include "lib/settings/blockString.h"
#include "platform/byteBuffer.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace {

// Reads a two- or three-word block: a negative marker, then two values.
// Missing words keep the given values; false when the marker is not there or
// not negative.
bool readMarkedPair(const void* block, size_t size, std::int32_t& first, std::int32_t& second) {
    plat::ByteReader reader(block, size);
    std::int32_t marker = 0;
    // A first word of zero or more means this is not a marked block, and the caller's values stay
    // untouched.
    if (!reader.I32(&marker) || marker >= 0) {
        return false;
    }
    // Each word lands in a local first, so a read that fails cannot disturb the caller's value.
    std::int32_t value = 0;
    if (reader.I32(&value)) {
        first = value;
    }
    if (reader.I32(&value)) {
        second = value;
    }
    return true;
}

// Packs the four switches into one word: Exact and Quorin on give 0x11. Bit 0x08 is not used.
// ReadTmSearchBlock tests the same bits, so the two must change together.
std::uint32_t tmSwitchBits(const DdataDocParamTmSearch& tm) {
    std::uint32_t bits = 0;
    bits |= tm.Exact != 0 ? 0x01u : 0u;
    bits |= tm.Near != 0 ? 0x02u : 0u;
    bits |= tm.Pattern != 0 ? 0x04u : 0u;
    bits |= tm.Quorin != 0 ? 0x10u : 0u;
    return bits;
}

}  // namespace

// Writes three four-byte words, 12 bytes in all: the negative marker readMarkedPair looks for, the
// switch bits and OptTranUseTM as 0 or 1.
int CdataDocParam::WriteTmSearchBlock(std::string& buffer, size_t& size) const {
    plat::ByteWriter writer(buffer);
    writer.I32(-1);
    writer.U32(tmSwitchBits(m_tmSearch));
    writer.U32(m_tmSearch.OptTranUseTM != 0 ? 1 : 0);
    size = writer.Size();
    return 1;
}

// Returns 0 and changes nothing without a negative marker. Bits 0x11 set Exact and Quorin to 1 and
// clear Near and Pattern.
int CdataDocParam::ReadTmSearchBlock(const void* block, size_t size) {
    std::int32_t bits = static_cast<std::int32_t>(tmSwitchBits(m_tmSearch));
    std::int32_t useTm = m_tmSearch.OptTranUseTM;
    if (!readMarkedPair(block, size, bits, useTm)) {
        return 0;
    }
    // A short block changes only the values it holds.
    if (size >= 8) {
        m_tmSearch.Exact = (bits & 0x01) != 0 ? 1 : 0;
        m_tmSearch.Near = (bits & 0x02) != 0 ? 1 : 0;
        m_tmSearch.Pattern = (bits & 0x04) != 0 ? 1 : 0;
        m_tmSearch.Quorin = (bits & 0x10) != 0 ? 1 : 0;
    }
    // The third word is complete only from 12 bytes on. A 10-byte block sets the four switches and
    // leaves OptTranUseTM exactly as it was, not even reduced to 0 or 1.
    if (size >= 12) {
        m_tmSearch.OptTranUseTM = useTm != 0 ? 1 : 0;
    }
    return 1;
}

// Unlike the switches, these two values are stored as they are, not reduced to 0 or 1.
int CdataDocParam::WriteSpellBlock(std::string& buffer, size_t& size) const {
    plat::ByteWriter writer(buffer);
    writer.I32(-1);
    writer.I32(m_spell.SpellCheck);
    writer.I32(m_spell.SyntaxLevel);
    size = writer.Size();
    return 1;
}

int CdataDocParam::ReadSpellBlock(const void* block, size_t size) {
    // The scratch starts as a copy of the current values, so a word missing from a short block
    // keeps its present setting when the copy is written back.
    DdataDocParamSpell scratch = m_spell;
    if (!readMarkedPair(block, size, scratch.SpellCheck, scratch.SyntaxLevel)) {
        return 0;
    }
    m_spell = scratch;
    return 1;
}

// Layout: header string, entry count, then for each entry path, name, kind, id and color. LoadDict
// reads the same order, so both must change together.
int CdataDocParam::SaveDict(std::string& buffer, size_t& size) {
    size_t start = buffer.size();
    plat::ByteWriter block(buffer);
    varnel::AppendBlockString(buffer, plat::Sjis("辞書設定"));
    // The count is not known yet, because an end entry can cut the list short. Its place is
    // remembered and a zero holds it until the loop is done.
    size_t countAt = block.Size();
    block.U32(0);
    std::uint32_t written = 0;
    const CmtBridgeDataDictList& list = m_dictInfo.m_dictList;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CmtBridgeDataDict& dict = *list.GetAt(i);
        CtraceApi::TraceFile("CdataDocParam::SaveDict() PathName=%s\n", dict.GetPathName());
        CtraceApi::TraceFile("CdataDocParam::SaveDict() DictName=%s\n", dict.GetDictName());
        CtraceApi::TraceFile("CdataDocParam::SaveDict() Kind=%d,ID=%d,Color=%x\n", dict.GetKind(),
                             dict.GetID(), dict.GetColor());
        varnel::AppendBlockString(buffer, dict.GetPathName());
        varnel::AppendBlockString(buffer, dict.GetDictName());
        plat::ByteWriter writer(buffer);
        writer.I32(dict.GetKind());
        writer.I32(dict.GetID());
        writer.U32(dict.GetColor());
        ++written;
        // A kind-0 entry ends a stored list.
        if (dict.GetKind() == kDictKindEnd) {
            // The end entry itself is stored and counted; entries behind it are not. In a list of
            // three whose second is the end entry, the count becomes 2.
            break;
        }
    }
    // The count says how many entries a reader finds.
    block.PatchU32(countAt, written);
    // Measured on the buffer from where this block began, so earlier content of the caller's
    // buffer is not included.
    size = buffer.size() - start;
    CtraceApi::TraceFile("CdataDocParam::SaveDict() DICT AREA SIZE = %d\n", static_cast<int>(size));
    return 1;
}

// Works in two passes: first all entries are parsed into a local vector, then the document's list
// is rebuilt from them. Returns 1 even when some dictionaries turn out to be missing; those are
// listed in m_unavailableDicts.
int CdataDocParam::LoadDict(const void* block, size_t size) {
    if (block == nullptr) {
        return 0;
    }
    // Parse everything first: a damaged block changes nothing.
    plat::ByteReader reader(block, size);
    std::string header;
    std::uint32_t count = 0;
    if (!varnel::ReadBlockString(reader, header) || header != plat::Sjis("辞書設定") ||
        !reader.U32(&count)) {
        return 0;
    }
    std::vector<CmtBridgeDataDict> entries;
    // The count comes from the block, so no memory is reserved for it; a count larger than the
    // data holds ends in a failed read and a return of 0.
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string path;
        std::string name;
        std::int32_t kind = 0;
        std::int32_t id = 0;
        std::uint32_t color = 0;
        if (!varnel::ReadBlockString(reader, path) || !varnel::ReadBlockString(reader, name) ||
            !reader.I32(&kind) || !reader.I32(&id) || !reader.U32(&color)) {
            return 0;
        }
        CmtBridgeDataDict dict;
        dict.SetPathName(path);
        dict.SetDictName(name);
        dict.SetKind(kind);
        dict.SetID(id);
        dict.SetColor(color);
        entries.push_back(dict);
        // An end entry finishes the parse even if the count promises more.
        if (kind == kDictKindEnd) {
            break;
        }
    }

    CmtBridgeDataDictList& list = m_dictInfo.m_dictList;
    CmtBridgeDataDictList* catalogue = m_dictInfo.m_pShared;
    const CmtBridgeDataDict* writeUser = list.GetWriteUserDicInfo();
    bool keptWriteUser = writeUser != nullptr;
    // The entry is copied before list.Clear(), since the pointer leads into the list about to be
    // emptied.
    CmtBridgeDataDict keptCopy = keptWriteUser ? *writeUser : CmtBridgeDataDict();
    list.Clear();
    m_unavailableDicts.clear();
    bool blockNamedWriteUser = false;
    // Each entry is taken by value, because its path, id and used mark may be changed on the way
    // into the list.
    for (CmtBridgeDataDict dict : entries) {
        int kind = dict.GetKind();
        // Noted before the file check below, so a writable user dictionary counts as named even
        // when its file is gone. The fallback at the end relies on this.
        if (kind == kDictKindUserWrite) {
            blockNamedWriteUser = true;
        }
        if (kind == kDictKindEnd) {
            break;
        }
        // Entries of the basic kind, with no path, or already in the catalogue skip the file
        // check.
        if (kind == kDictKindBasic || dict.GetPathName().empty() ||
            (catalogue != nullptr && catalogue->Find(dict.GetPathName()) >= 0)) {
            // The basic dictionary and the dictionaries the direction knows
            // keep their stored ids.
            if (kind == kDictKindBasic) {
                dict.SetPathName("");
            }
            // A negative id is replaced by a newly issued one.
            if (dict.GetID() < 0) {
                dict.AssignDictID(*m_pDictIDMgr);
            }
        } else {
            // Stored paths carry no extension, so the direction's is added for the check: "terms"
            // is looked up as "terms.udc" when that is ".udc".
            std::string file = dict.GetPathName() + dictExtension();
            if (!plat::IsRegularFile(file)) {
                m_unavailableDicts.push_back(dict.GetDictName() + "(" + dict.GetPathName() + ")\n");
                // Only this entry is left out; the rest of the block still loads.
                continue;
            }
            // For a dictionary new to the catalogue the stored id is not kept. It gets a fresh one
            // before it is added, so list and catalogue start with the same id.
            dict.AssignDictID(*m_pDictIDMgr);
            if (catalogue != nullptr) {
                catalogue->Add(dict);
            }
            // Makes the next ApplyToEngine with an engine verify the kinds again, as the
            // newcomer's kind comes only from the block.
            m_dictInfo.m_bKindsVerified = 0;
        }
        dict.SetUsed(true);
        CtraceApi::TraceFile("CdataDocParam::LoadDict() PathName=%s\n", dict.GetPathName());
        CtraceApi::TraceFile("CdataDocParam::LoadDict() DictName=%s\n", dict.GetDictName());
        CtraceApi::TraceFile("CdataDocParam::LoadDict() Kind=%d,ID=%d,Color=%x\n", kind,
                             dict.GetID(), dict.GetColor());
        list.Add(dict);
    }
    // If the block named a writable user dictionary but none reached the list, the one in use
    // before is put back, provided the catalogue still has it. A block that named none leaves the
    // document without one.
    if (blockNamedWriteUser && !list.IsWriteUserDic() && keptWriteUser && catalogue != nullptr) {
        int at = catalogue->Find(keptCopy.GetPathName());
        if (at >= 0) {
            // Takes the catalogue's present id, as the copy's may differ from it, and puts the
            // entry at the head of the list.
            keptCopy.SetID(catalogue->GetAt(at)->GetID());
            list.Insert(0, keptCopy);
        }
    }
    return 1;
}
