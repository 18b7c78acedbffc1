// What a document view asks of its document: the modified flag and the
// automatic backup. The bilingual document implements it.
#pragma once

class CquorinViewDocApi {
  public:
    virtual ~CquorinViewDocApi() = default;
    virtual void SetModifiedFlag(bool modified) = 0;
    // Backs the document up (the backup timer fired), the file being
    // written off the window thread.
    virtual void DoBackup() = 0;
    // Writes the backup when the document changed since the last one and
    // has stood still since the previous call.
    virtual void BackupChanges() = 0;
};
