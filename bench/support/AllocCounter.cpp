/*
 * Replaces the global operator new and delete so that each call to new is counted, and can also
 * group those calls by call stack. An allocation bumps an atomic counter, then passes through
 * TraceAllocation, which returns at once unless a trace is running. While one runs, the stack is
 * looked up in a fixed table under a spin lock, and its count is raised or a new entry is added.
 * Stopping the trace turns recording off first, then sorts the table and prints each stack,
 * resolving addresses through an addr2line child process.
 */
#include "AllocCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <execinfo.h>
#include <new>
#include <span>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Relaxed order is enough: the number is only a tally and publishes no other data.
std::atomic<std::uint64_t> s_Allocations{0};

// The allocation trace: a fixed table filled without allocating, so tracing neither counts
// nor traces itself. Stacks beyond its size are only counted.
constexpr int k_TraceDepth = 24;
constexpr int k_TraceStacks = 512;
struct TracedStack {
    void* frames[k_TraceDepth];
    int depth;
    std::uint64_t count;
};
TracedStack s_Stacks[k_TraceStacks];
int s_StackCount = 0;
std::uint64_t s_Dropped = 0;
std::atomic<bool> s_Tracing{false};
// Held by TraceAllocation while it searches and changes the table, the stack count and the dropped
// count.
std::atomic_flag s_TraceLock = ATOMIC_FLAG_INIT;

struct Frame {
    std::string module;
    std::uintptr_t offset;
};

// A return address points just after its call: the call itself is one byte before.
Frame Locate(void* returnAddress) {
    const auto call = static_cast<char*>(returnAddress) - 1;
    Dl_info info{};
    // An address in no known module is kept as it is, under the module name "?".
    if (!dladdr(call, &info) || !info.dli_fname)
        return {"?", reinterpret_cast<std::uintptr_t>(call)};
    // The offset is relative to where the module was loaded: base 0x1000 and return address 0x1235
    // give 0x234.
    return {info.dli_fname, static_cast<std::uintptr_t>(call - static_cast<char*>(info.dli_fbase))};
}

// Prints the frames of one module through addr2line (functions, inlined ones too, with
// lines where the module has debug information), or as module+offset without it.
void PrintFrames(const std::string& module, const std::vector<std::uintptr_t>& offsets) {
    std::vector<std::string> args = {"addr2line", "-C", "-f", "-i", "-p", "-e", module};
    for (const std::uintptr_t offset : offsets) {
        char hex[32];
        std::snprintf(hex, sizeof hex, "0x%zx", static_cast<size_t>(offset));
        args.emplace_back(hex);
    }
    // Pointers are taken only once args is complete, since adding a string could move the others
    // and leave argv dangling.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // The child writes to the same stream, so our text has to be out first to keep the order.
    std::fflush(stderr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output goes to our stderr, beside the rest of the report.
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t pid = 0;
    int status = 0;
    // A missing tool, a failed wait and a non-zero exit all lead to the plain module+offset lines
    // below.
    const bool spawned = posix_spawnp(&pid, "addr2line", &actions, nullptr, argv.data(), environ) == 0 &&
                         waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!spawned)
        for (const std::uintptr_t offset : offsets)
            std::fprintf(stderr, "%s+0x%zx\n", module.c_str(), static_cast<size_t>(offset));
}

void PrintStack(const TracedStack& stack) {
    std::fprintf(stderr, "\n%llu allocations at\n", static_cast<unsigned long long>(stack.count));
    std::string module;
    std::vector<std::uintptr_t> offsets;
    // Batches consecutive frames of the same module, so the call order survives: frames in A, A,
    // B, A make three batches, not two.
    for (void* address : std::span(stack.frames, stack.depth)) {
        Frame frame = Locate(address);
        if (frame.module != module && !offsets.empty()) {
            PrintFrames(module, offsets);
            offsets.clear();
        }
        module = std::move(frame.module);
        offsets.push_back(frame.offset);
    }
    if (!offsets.empty())
        PrintFrames(module, offsets);
}

} // namespace

namespace hf::bench {

std::uint64_t AllocationCount() {
    return s_Allocations.load(std::memory_order_relaxed);
}

void StartAllocationTrace() {
    if (!std::getenv("HOLDFAST_BENCH_ALLOC_TRACE"))
        return;
    // The first backtrace loads the unwinder, which allocates: do it before tracing.
    void* frame = nullptr;
    backtrace(&frame, 1);
    s_StackCount = 0;
    s_Dropped = 0;
    s_Tracing.store(true);
}

void StopAllocationTrace() {
    // The exchange makes a stop without a running trace do nothing. It also ends tracing before
    // the report, whose strings come from the traced operator new.
    if (!s_Tracing.exchange(false))
        return;
    std::sort(s_Stacks, s_Stacks + s_StackCount,
              [](const TracedStack& a, const TracedStack& b) { return a.count > b.count; });
    std::fprintf(stderr, "allocation trace: %d call stacks, %llu allocations beyond the table\n",
                 s_StackCount, static_cast<unsigned long long>(s_Dropped));
    std::for_each(s_Stacks, s_Stacks + s_StackCount, PrintStack);
}

// Must not be inlined: the code below drops exactly one frame as its own, and inlining would make
// it drop the allocator's instead.
[[gnu::noinline]] void TraceAllocation() {
    // Per thread, so an allocation made while this thread is already in here returns instead of
    // recursing.
    thread_local bool t_Tracing = false;
    if (!s_Tracing.load(std::memory_order_relaxed) || t_Tracing)
        return;
    t_Tracing = true;
    // The first frame is this function; the next, the allocator that counted.
    void* frames[k_TraceDepth + 1];
    // One extra slot is captured for this function's own frame and then left out. If backtrace
    // finds nothing, 0 - 1 is raised to 0.
    const int depth = std::max(0, backtrace(frames, k_TraceDepth + 1) - 1);
    void* const* const caller = frames + 1;
    while (s_TraceLock.test_and_set(std::memory_order_acquire)) {
    }
    TracedStack* const end = s_Stacks + s_StackCount;
    TracedStack* const found = std::find_if(s_Stacks, end, [&](const TracedStack& s) {
        return s.depth == depth && std::equal(caller, caller + depth, s.frames);
    });
    if (found != end)
        ++found->count;
    else if (s_StackCount < k_TraceStacks) {
        // The entry at end is the first free one; it joins the table when the count is raised.
        std::copy(caller, caller + depth, end->frames);
        end->depth = depth;
        end->count = 1;
        ++s_StackCount;
    } else
        ++s_Dropped;
    s_TraceLock.clear(std::memory_order_release);
    t_Tracing = false;
}

} // namespace hf::bench

void* operator new(std::size_t size) {
    s_Allocations.fetch_add(1, std::memory_order_relaxed);
    hf::bench::TraceAllocation();
    // malloc(0) may return null, which would look like a failure, so a size of zero asks for one
    // byte. The call was already counted, even if malloc fails.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwards to the single-object form, which does the counting, so an array counts once.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    s_Allocations.fetch_add(1, std::memory_order_relaxed);
    hf::bench::TraceAllocation();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    // Pairs with the malloc in operator new; both sides have to change together.
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
