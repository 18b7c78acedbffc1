// Rewrites a memory's file in order (VACUUM) on a connection and a thread of
// its own, so that the connection the searches use, and whoever holds it,
// need not wait the seconds a large memory takes: in write-ahead-log mode the
// file is read on meanwhile from the snapshot before.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace pellum {

class CtmCompaction {
  public:
    CtmCompaction() = default;
    ~CtmCompaction() { Stop(); }
    CtmCompaction(const CtmCompaction&) = delete;
    CtmCompaction& operator=(const CtmCompaction&) = delete;

    // Starts rewriting the file the caller's connection db has open, on a
    // connection of its own opened now in the folder db holds (never by the
    // path again, which another folder may bear now); one still running is
    // stopped first. alsoStop, when given, stops it too.
    void Start(sqlite3* db, const std::atomic<bool>* alsoStop = nullptr);
    // Stops a rewriting still running (a write of the caller's wants the
    // file), and waits for its thread. False when the file was left
    // scattered: stopped, or failed.
    bool Stop();
    // Waits for the rewriting to end. False when it failed (written to the
    // error output with the file's name).
    bool Wait();
    // Called once on the rewriting's thread from within the rewriting, as
    // its first steps run.
    void SetRunningHook(std::function<void()> hook) { runningHook_ = std::move(hook); }

    // The rewriting is owed: noted in the memory's meta table within the
    // transaction that scatters the file, so that a close or the program's
    // end before the rewriting is done does not leave the file scattered
    // for good (the first search after each open then reads it page by
    // page from everywhere). The rewriting clears the note once done.
    // NoteOwed: false when it could not be written.
    static bool NoteOwed(sqlite3* db);
    static bool Owed(sqlite3* db);

  private:
    void Run(sqlite3* db, const std::string& path);
    static void TellUnordered(const std::string& path, const char* why);
    static int Progress(void* self);
    bool Stopped() const;

    std::thread thread_;
    std::atomic<bool> stop_{false};
    const std::atomic<bool>* alsoStop_ = nullptr;
    bool hooked_ = false;
    // Written by the thread, read after it is joined.
    bool done_ = true;
    std::function<void()> runningHook_;
};

}  // namespace pellum
