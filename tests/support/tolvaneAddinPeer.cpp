// The word-processor add-in's side of the channel, driven line by line on
// standard input, for the channel's tests and benchmark. Each command answers
// one line on standard output.
//
//   open KEY [WINDOW]       "open RC"          attach as the add-in (own window)
//   send CMD TARGET TEXT    "send 1|0"         TEXT with \r \n \v \t \\ \xHH escapes
//   code CMD TARGET CODE    "send 1|0"         a code as the text's first 32 bits
//   recv MS                 "recv CMD TARGET LENGTH HEX" or "recv none" (HEX: the
//                           LENGTH bytes of the text)
//   echo                    "echo"             from now on every record taken is
//                                              sent back with its command and text
//   hold                    "held"             takes the block's lock and keeps it
//   quit
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>

#include "lib/addinChannel/tolvaneCommChannel.h"
#include "platform/sharedChannelMemory.h"

namespace {

std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        if (next == 'r') {
            out += '\r';
        } else if (next == 'n') {
            out += '\n';
        } else if (next == 'v') {
            out += '\v';
        } else if (next == 't') {
            out += '\t';
        } else if (next == 'x' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += next;
        }
    }
    return out;
}

std::string Hex(const std::string& bytes) {
    std::string out;
    char part[3];
    for (unsigned char c : bytes) {
        std::snprintf(part, sizeof part, "%02x", c);
        out += part;
    }
    return out;
}

// The bytes the record's length names, within the field.
std::size_t TextBytes(const TolvaneCommData& record) {
    return static_cast<std::size_t>(
        std::clamp<std::int32_t>(record.textLength, 0, kTolvaneCommTextSize));
}

struct Peer {
    CtolvaneCommChannel channel{kCommFromAddin};
    std::mutex mutex;
    std::condition_variable arrived;
    bool waiting = false;
    std::atomic<bool> echo{false};

    void OnRecordWaiting() {
        if (echo) {
            TolvaneCommData record;
            if (channel.Receive(&record)) {
                record.targetWindow = 0;
                channel.SendOrRetry(record, CtolvaneCommChannel::kAckTimeoutMs);
            }
            return;
        }
        std::lock_guard<std::mutex> guard(mutex);
        waiting = true;
        arrived.notify_all();
    }

    std::string ReceiveWithin(int ms) {
        TolvaneCommData record;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        std::unique_lock<std::mutex> lock(mutex);
        while (!channel.Receive(&record)) {
            waiting = false;
            if (!arrived.wait_until(lock, deadline, [this] { return waiting; })) {
                return "recv none";
            }
        }
        return "recv " + std::to_string(record.command) + " " +
               std::to_string(record.targetWindow) + " " + std::to_string(record.textLength) + " " +
               Hex(std::string(record.text.data(), TextBytes(record)));
    }
};

}  // namespace

int main() {
    Peer peer;
    plat::SharedChannelMemory held;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        std::string answer;
        if (verb == "open") {
            std::string key;
            int window = 0;
            words >> key >> window;
            peer.channel.SetOwnWindow(window);
            const int rc = peer.channel.Open(key);
            if (rc == 0) {
                peer.channel.StartPolling({[&peer] { peer.OnRecordWaiting(); }, nullptr});
            }
            answer = "open " + std::to_string(rc);
        } else if (verb == "send" || verb == "code") {
            TolvaneCommData record;
            std::string rest;
            words >> record.command >> record.targetWindow;
            std::getline(words >> std::ws, rest);
            if (verb == "send") {
                SetCommText(&record, Unescape(rest));
            } else {
                SetCommCode(&record, std::stoi(rest));
            }
            answer = peer.channel.Send(record) ? "send 1" : "send 0";
        } else if (verb == "recv") {
            int ms = 0;
            words >> ms;
            answer = peer.ReceiveWithin(ms);
        } else if (verb == "echo") {
            peer.echo = true;
            answer = "echo";
        } else if (verb == "hold") {
            std::string key;
            words >> key;
            const bool locked = held.Open(key + ".TolvaneComm.FileMap", kTolvaneCommDataSize,
                                          plat::SharedChannelMemory::OpenMode::kAttachOnly) == 0 &&
                                held.Lock() != plat::SharedChannelMemory::LockResult::kFailed;
            answer = locked ? "held" : "hold failed";
        } else if (verb == "quit") {
            break;
        } else {
            answer = "unknown " + verb;
        }
        std::cout << answer << std::endl;
    }
    peer.channel.Close();
    return 0;
}
