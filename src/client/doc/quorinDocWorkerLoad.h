// A document's file read into a store on a worker thread, behind a progress
// window (文書の読み込み中, with 中止), so that a long text does not hold the
// window and the program's end stops it. The load's messages never reach a
// window from the worker: its notes become the progress window's message
// (the last one goes to the status line once the load has returned), and its
// boxes and questions are shown by the document's service on the window
// thread while the worker waits for the answer.
#pragma once

#include <functional>

class CdataNIo;
class CmsgApi;

// Runs load on io, whose store nothing else reads meanwhile, and binds io to
// messages again after it. The load's result, or kLoadStopped (nothing shown)
// when it was stopped.
int LoadOnWorker(CdataNIo& io, CmsgApi& messages, const std::function<int(CdataNIo&)>& load);
