// The window benchmarks on the xcb platform: a run of this program again, on an X server of its
// own (Xvfb), and the processor time of the program and of the server taken from /proc.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace xcbbench {

// Processor time of every thread of process pid so far, in seconds (/proc/PID/task/*/schedstat);
// negative where it cannot be read. Threads that end meanwhile take their time with them, so it is
// for processes whose threads outlive the measurement (the program, the X server).
double ProcessSeconds(pid_t pid);

// In the run on xcb: the X server's process, else 0.
pid_t XServerPid();

// Takes the child run's own flag out of the arguments; true in that run.
bool TakeChildFlag(int& argc, char** argv);

// Starts Xvfb (on $SKRIVO_BENCH_DISPLAY, else on a display it picks), runs this program again
// under it on the xcb platform with the same arguments, waits for it and ends the server. Says
// why and returns 0 where there is no Xvfb; else the run's exit status.
int RunOnXvfb(int argc, char** argv);

// A program beside this one (the XTest stroke), by its file name.
std::string Beside(const char* name);

// Starts program with args (the environment passed on): its process, or -1.
pid_t Start(const std::string& program, const std::vector<std::string>& args);
// Whether the process has ended, without waiting; status: its exit status, -1 when killed.
bool Ended(pid_t pid, int& status);

}  // namespace xcbbench
