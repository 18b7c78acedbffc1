// The add-in's times, in milliseconds; tests shorten them.
#pragma once

struct DaddinTiming {
    // The monitor's cycle: presence, waiting records, the highlight, the
    // caption.
    int monitorMs = 500;
    // How long a replacement waits for the program's translation, asking
    // again every replyRequestMs.
    int replyWaitMs = 2000;
    int replyRequestMs = 200;
    // How long a sentence or a request waits for a busy channel.
    int sendRetryMs = 2000;
};
