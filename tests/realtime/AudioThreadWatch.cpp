#include "AudioThreadWatch.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace AudioThreadWatch
{
namespace
{
    thread_local bool watched = false;
}

Counts& counts()
{
    static Counts c;
    return c;
}

void watchThisThread (bool shouldBeWatched) noexcept { watched = shouldBeWatched; }
Scope::Scope() { watched = true; }
Scope::~Scope() { watched = false; }
bool isWatched() noexcept { return watched; }
}

using AudioThreadWatch::counts;
using AudioThreadWatch::isWatched;

//== allocation =================================================================
// operator new and delete are replaced here; the C allocation functions underneath them, which
// the framework's HeapBlock (and so AudioBuffer::setSize) calls directly, are watched too:
// replaced as glibc allows, forwarding to its own allocator, or, in a sanitizer build, whose
// runtime owns malloc, through the runtime's allocation hooks.
#if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__)
 #define ZORVIK_WATCH_THROUGH_SANITIZER 1
#elif defined (__has_feature)
 #if __has_feature (address_sanitizer) || __has_feature (thread_sanitizer)
  #define ZORVIK_WATCH_THROUGH_SANITIZER 1
 #endif
#endif

namespace
{
    void countAllocation() noexcept
    {
        if (isWatched())
            counts().allocations.fetch_add (1);
    }

    void countFree (const volatile void* p) noexcept
    {
        if (p != nullptr && isWatched())
            counts().frees.fetch_add (1);
    }
}

void* operator new (std::size_t size)
{
    countAllocation();

    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* operator new[] (std::size_t size) { return operator new (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    countAllocation();
    return std::malloc (size == 0 ? 1 : size);
}
void* operator new[] (std::size_t size, const std::nothrow_t& tag) noexcept { return operator new (size, tag); }

void operator delete (void* p) noexcept
{
    countFree (p);
    std::free (p);
}

// <new> declares the sized forms only when the compiler has sized deallocation on (clang 14
// has it off by default).
#if ! defined (__cpp_sized_deallocation)
void operator delete (void* p, std::size_t) noexcept;
void operator delete[] (void* p, std::size_t) noexcept;
#endif

void operator delete[] (void* p) noexcept { operator delete (p); }
void operator delete (void* p, std::size_t) noexcept { operator delete (p); }
void operator delete[] (void* p, std::size_t) noexcept { operator delete (p); }

#if ZORVIK_WATCH_THROUGH_SANITIZER
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*) (const volatile void*, size_t),
                                                          void (*) (const volatile void*));
namespace
{
    void mallocHook (const volatile void*, size_t) { countAllocation(); }
    void freeHook (const volatile void* p) { countFree (p); }

    __attribute__ ((constructor (101))) void installAllocationHooks()
    {
        __sanitizer_install_malloc_and_free_hooks (mallocHook, freeHook);
    }
}
#else
extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
    void* __libc_valloc (size_t);
    void* __libc_pvalloc (size_t);
    void __libc_free (void*);

    void* malloc (size_t size) noexcept
    {
        countAllocation();
        return __libc_malloc (size);
    }

    void* calloc (size_t count, size_t size) noexcept
    {
        countAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* p, size_t size) noexcept
    {
        countAllocation();
        return __libc_realloc (p, size);
    }

    void free (void* p) noexcept
    {
        countFree (p);
        __libc_free (p);
    }

    void* memalign (size_t alignment, size_t size) noexcept
    {
        countAllocation();
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (size_t alignment, size_t size) noexcept
    {
        countAllocation();
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** result, size_t alignment, size_t size) noexcept
    {
        if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
            return EINVAL;

        countAllocation();

        if (auto* p = __libc_memalign (alignment, size))
        {
            *result = p;
            return 0;
        }

        return ENOMEM;
    }

    void* valloc (size_t size) noexcept
    {
        countAllocation();
        return __libc_valloc (size);
    }

    void* pvalloc (size_t size) noexcept
    {
        countAllocation();
        return __libc_pvalloc (size);
    }
}
#endif

//== locks and files ============================================================
// The real functions, looked up once before any thread starts: a lazy lookup inside a lock
// function could recurse through the static-initialisation guard, which locks too.
namespace
{
    template <typename Function>
    Function next (const char* name) { return reinterpret_cast<Function> (dlsym (RTLD_NEXT, name)); }

    int (*realMutexLock) (pthread_mutex_t*);
    int (*realMutexTrylock) (pthread_mutex_t*);
    int (*realRdlock) (pthread_rwlock_t*);
    int (*realWrlock) (pthread_rwlock_t*);
    int (*realOpen) (const char*, int, ...);
    int (*realOpenat) (int, const char*, int, ...);
    int (*realOpen2) (const char*, int);
    int (*realOpenat2) (int, const char*, int);
    FILE* (*realFopen) (const char*, const char*);

    __attribute__ ((constructor (101))) void lookUpRealFunctions()
    {
        realMutexLock = next<decltype (realMutexLock)> ("pthread_mutex_lock");
        realMutexTrylock = next<decltype (realMutexTrylock)> ("pthread_mutex_trylock");
        realRdlock = next<decltype (realRdlock)> ("pthread_rwlock_rdlock");
        realWrlock = next<decltype (realWrlock)> ("pthread_rwlock_wrlock");
        realOpen = next<decltype (realOpen)> ("open");
        realOpenat = next<decltype (realOpenat)> ("openat");
        realOpen2 = next<decltype (realOpen2)> ("__open_2");
        realOpenat2 = next<decltype (realOpenat2)> ("__openat_2");
        realFopen = next<decltype (realFopen)> ("fopen");
    }
}

extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    if (isWatched())
        counts().locks.fetch_add (1);
    if (realMutexLock == nullptr)
        lookUpRealFunctions();
    return realMutexLock (mutex);
}

extern "C" int pthread_mutex_trylock (pthread_mutex_t* mutex)
{
    if (isWatched())
        counts().locks.fetch_add (1);
    if (realMutexTrylock == nullptr)
        lookUpRealFunctions();
    return realMutexTrylock (mutex);
}

extern "C" int pthread_rwlock_rdlock (pthread_rwlock_t* lock)
{
    if (isWatched())
        counts().locks.fetch_add (1);
    if (realRdlock == nullptr)
        lookUpRealFunctions();
    return realRdlock (lock);
}

extern "C" int pthread_rwlock_wrlock (pthread_rwlock_t* lock)
{
    if (isWatched())
        counts().locks.fetch_add (1);
    if (realWrlock == nullptr)
        lookUpRealFunctions();
    return realWrlock (lock);
}

namespace
{
    void countFileOpen() noexcept
    {
        if (isWatched())
            counts().fileOpens.fetch_add (1);
        if (realOpen == nullptr)
            lookUpRealFunctions();
    }

    mode_t modeArgument (int flags, va_list args)
    {
        return (flags & (O_CREAT | O_TMPFILE)) != 0 ? (mode_t) va_arg (args, int) : 0;
    }
}

// Every way into the kernel's open that libc offers on a 64-bit system: the plain calls and the
// checked entry points that code built with _FORTIFY_SOURCE calls instead (__open_2 where the
// flags are not known at compile time). The *64 names of the plain calls matter only where
// files need large-file support, which 64-bit systems give the plain ones.
extern "C" int open (const char* path, int flags, ...)
{
    countFileOpen();
    va_list args;
    va_start (args, flags);
    const auto mode = modeArgument (flags, args);
    va_end (args);
    return realOpen (path, flags, mode);
}

extern "C" int openat (int folder, const char* path, int flags, ...)
{
    countFileOpen();
    va_list args;
    va_start (args, flags);
    const auto mode = modeArgument (flags, args);
    va_end (args);
    return realOpenat (folder, path, flags, mode);
}

// libc's fortified entry points: its headers declare them only where _FORTIFY_SOURCE is on,
// and this file is built without it.
extern "C" int __open_2 (const char* path, int flags);
extern "C" int __open64_2 (const char* path, int flags);
extern "C" int __openat_2 (int folder, const char* path, int flags);
extern "C" int __openat64_2 (int folder, const char* path, int flags);

extern "C" int __open_2 (const char* path, int flags)
{
    countFileOpen();
    return realOpen2 (path, flags);
}

extern "C" int __open64_2 (const char* path, int flags)
{
    countFileOpen();
    return realOpen2 (path, flags);
}

extern "C" int __openat_2 (int folder, const char* path, int flags)
{
    countFileOpen();
    return realOpenat2 (folder, path, flags);
}

extern "C" int __openat64_2 (int folder, const char* path, int flags)
{
    countFileOpen();
    return realOpenat2 (folder, path, flags);
}

extern "C" FILE* fopen (const char* path, const char* mode)
{
    countFileOpen();
    return realFopen (path, mode);
}

extern "C" FILE* fopen64 (const char* path, const char* mode)
{
    countFileOpen();
    return realFopen (path, mode);
}
