#pragma once

#include "Polling.h"

#include <atomic>
#include <functional>
#include <thread>

/** A host's audio thread, for tests: calls renderBlock again and again from construction
    until stop() or destruction. The other thread sees its progress through blocksRendered()
    and waits for it by polling with a deadline, never by sleeping a fixed time. */
class RenderThread
{
public:
    /** onThread, when given, runs on the render thread with true before the first block and
        with false after the last: what a test uses to watch that thread and nothing else. */
    explicit RenderThread (std::function<void()> renderBlock, std::function<void (bool rendering)> onThread = {});
    ~RenderThread();

    RenderThread (const RenderThread&) = delete;
    RenderThread& operator= (const RenderThread&) = delete;

    /** Lets the block in progress finish and joins the thread. Once this returns, nothing runs
        on the render thread any more. Safe to call more than once. */
    void stop();

    long blocksRendered() const noexcept { return blocks.load(); }

    /** True once count blocks have been rendered; false if the deadline passed first. */
    bool waitForBlocks (long count, std::chrono::milliseconds timeout = TestPolling::patience) const;

private:
    std::function<void()> render;
    std::function<void (bool)> onThreadChange;
    std::atomic<bool> stopRequested { false };
    std::atomic<long> blocks { 0 };
    std::thread thread;
};
