// What tells a process of this computer from every other one, ever: a pid
// is given again to a later process, and a host name may be another
// computer's too. A process is known by its pid, its pid namespace and its
// start time within one boot of one computer.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

struct SystemIdentity {
    // This boot of the kernel (a random id the kernel makes at each start).
    std::string bootId;
    // This computer, across boots; empty when the system keeps none.
    std::string machineId;
    // The namespace the pids of this process are counted in.
    std::string pidSpace;
};

// Read once; a field the system does not give is empty.
const SystemIdentity& ThisSystem();

// The start time of the process of this pid namespace, in clock ticks since
// the boot: 0, ESRCH when no process has the pid, or another error.
int ProcessStartTime(int pid, uint64_t* ticks);

}  // namespace plat
