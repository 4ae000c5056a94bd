/*
 * Runs a render callback in a loop on its own thread, counting finished blocks in an atomic that
 * other threads poll, until a stop flag ends the loop and the thread is joined.
 */
#include "RenderThread.h"

RenderThread::RenderThread (std::function<void()> renderBlock, std::function<void (bool)> onThread)
    : render (std::move (renderBlock)), onThreadChange (std::move (onThread))
{
    thread = std::thread ([this]
    {
        if (onThreadChange)
            onThreadChange (true);

        // The flag is read only between blocks, so a block that has started always finishes.
        while (! stopRequested.load())
        {
            render();
            blocks.fetch_add (1);
        }

        if (onThreadChange)
            onThreadChange (false);
    });
}

RenderThread::~RenderThread()
{
    stop();
}

void RenderThread::stop()
{
    stopRequested.store (true);

    if (thread.joinable())
        thread.join();
}

bool RenderThread::waitForBlocks (long count, std::chrono::milliseconds timeout) const
{
    return TestPolling::waitUntil ([this, count] { return blocksRendered() >= count; }, timeout);
}
