/* A file-system fault injector, loaded with LD_PRELOAD, for the tests of the
 * program's saving code. It sits in front of the C library's write, sync,
 * rename, link, truncate and open calls and makes a chosen call fail, write
 * only part of its bytes, or end the program on the spot, as a full disk, a
 * failing drive, a read-only file or a power cut would.
 *
 * Environment, read when the first call comes in:
 *
 *   BRINDLECOVE_FAULT       faults, separated by commas: OP:N[+|*][:ERR]
 *   BRINDLECOVE_FAULT_PATH  optional: only calls on paths containing this text
 *                           count (an fd's path is read from /proc/self/fd,
 *                           and so is the folder a name of openat or
 *                           renameat is relative to)
 *   BRINDLECOVE_FAULT_LOG   optional: 1 prints each injected fault to stderr
 *
 *   OP    write      write, pwrite, writev, pwritev, sendfile, copy_file_range
 *         short      the same calls: the Nth writes only half its bytes and
 *                    returns that count, without an error (sendfile and
 *                    copy_file_range: half the count asked for, which may
 *                    still cover the whole source)
 *         fsync      fsync, of a file or a folder
 *         fdatasync  fdatasync
 *         rename     rename, renameat, renameat2 (either name counts for the
 *                    path filter)
 *         link       link, linkat (how QSaveFile commits a new file)
 *         truncate   ftruncate, truncate
 *         openwrite  open, openat asking for write access (a file that may
 *                    only be read; also the temporary file of QSaveFile,
 *                    whose path is its folder)
 *   N     the Nth matching call is taken (counted from 1, per fault); "N+"
 *         takes the Nth and every later one; "N*" takes the Nth and every
 *         later call of any OP (a drive that fails from that call on, also
 *         for what the program does to put things right afterwards)
 *   ERR   errno name (ENOSPC, EIO, EDQUOT, EROFS, EACCES, EPERM, EXDEV, EFBIG,
 *         EINVAL, EBADF, EINTR) or number; by default ENOSPC for writes,
 *         EACCES for openwrite and EIO for the others. KILL instead ends the
 *         process with SIGKILL at that call, before it is made: a save
 *         interrupted at that point.
 *
 * Examples: "fsync:1:EIO"; "short:1,write:2:ENOSPC" (a disk that fills up in
 * the middle of a write: a part is written, then the rest fails);
 * "rename:1+:EXDEV"; "openwrite:1+" with BRINDLECOVE_FAULT_PATH=Tasks.txt (a
 * read-only Tasks.txt, even for root); "rename:1:KILL" (killed just before
 * the rename that commits a save; run it in a forked child). Only regular files and folders count: writes to pipes
 * and terminals (the test's own output) never fail and are not counted. Write
 * and short faults count the same calls, each fault on its own.
 *
 * A test program run under the library re-arms it between cases through
 * brindlecove_fault_arm() and reads what it saw through
 * brindlecove_fault_calls() and brindlecove_fault_fired(); tests/support/
 * fs_fault.h wraps these for Qt tests, and brindlecove_fault_test() in
 * tests/CMakeLists.txt builds a test that CTest runs under the library. */

#define _GNU_SOURCE

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#define EXPORT __attribute__((visibility("default")))

enum op { OP_WRITE, OP_FSYNC, OP_FDATASYNC, OP_RENAME, OP_LINK, OP_TRUNCATE, OP_OPENWRITE, OP_COUNT };

static const char *const op_names[OP_COUNT] = {"write",    "fsync",    "fdatasync", "rename",
                                               "link",     "truncate", "openwrite"};

#define KILL_ERROR (-1)

struct fault {
    enum op op;
    int short_write; /* write only half, no error */
    long nth;
    int onward; /* the Nth and every later call */
    int onward_all; /* the Nth and every later call of any op */
    int error; /* or KILL_ERROR */
    long seen; /* matching calls so far */
};

#define MAX_FAULTS 16
#define MAX_FILTER 1024

static struct {
    struct fault faults[MAX_FAULTS];
    int fault_count;
    char filter[MAX_FILTER];
    int log;
    long calls[OP_COUNT];
    long fired;
    int failing_all; /* the error of every call from now on, after an "N*" fault fired */
} state;

static pthread_mutex_t mutex = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;
static pthread_once_t once = PTHREAD_ONCE_INIT;

/* The C library's own function, looked up once. */
#define REAL(fn)                                                                                                       \
    static __typeof__(&fn) real_##fn;                                                                                  \
    if (!real_##fn)                                                                                                    \
        real_##fn = (__typeof__(&fn))dlsym(RTLD_NEXT, #fn);

static const struct {
    const char *name;
    int value;
} errno_names[] = {
    {"ENOSPC", ENOSPC}, {"EIO", EIO},     {"EDQUOT", EDQUOT}, {"EROFS", EROFS},   {"EACCES", EACCES}, {"EPERM", EPERM},
    {"EXDEV", EXDEV},   {"EFBIG", EFBIG}, {"EINVAL", EINVAL}, {"EBADF", EBADF}, {"EINTR", EINTR},
};

static int parse_errno(const char *text, size_t length, int *value)
{
    if (length == 4 && strncmp(text, "KILL", 4) == 0) {
        *value = KILL_ERROR;
        return 1;
    }
    for (size_t i = 0; i < sizeof errno_names / sizeof errno_names[0]; ++i) {
        if (strlen(errno_names[i].name) == length && strncmp(errno_names[i].name, text, length) == 0) {
            *value = errno_names[i].value;
            return 1;
        }
    }
    char number[16];
    if (length == 0 || length >= sizeof number)
        return 0;
    memcpy(number, text, length);
    number[length] = '\0';
    char *end = NULL;
    const long n = strtol(number, &end, 10);
    if (*end != '\0' || n <= 0 || n > 4095)
        return 0;
    *value = (int)n;
    return 1;
}

/* One "OP:N[+|*][:ERR]" item of `length` bytes. */
static int parse_fault(const char *item, size_t length, struct fault *fault)
{
    const char *end = item + length;
    const char *colon = memchr(item, ':', length);
    if (!colon)
        return 0;
    const size_t op_length = (size_t)(colon - item);
    memset(fault, 0, sizeof *fault);
    if (op_length == 5 && strncmp(item, "short", 5) == 0) {
        fault->op = OP_WRITE;
        fault->short_write = 1;
    } else {
        int op = 0;
        while (op < OP_COUNT && !(strlen(op_names[op]) == op_length && strncmp(item, op_names[op], op_length) == 0))
            ++op;
        if (op == OP_COUNT)
            return 0;
        fault->op = (enum op)op;
    }
    const char *p = colon + 1;
    long nth = 0;
    while (p < end && *p >= '0' && *p <= '9' && nth < 100000000)
        nth = nth * 10 + (*p++ - '0');
    if (nth < 1)
        return 0;
    fault->nth = nth;
    if (p < end && *p == '+') {
        fault->onward = 1;
        ++p;
    } else if (p < end && *p == '*') {
        fault->onward_all = 1;
        ++p;
    }
    fault->error = fault->op == OP_WRITE ? ENOSPC : fault->op == OP_OPENWRITE ? EACCES : EIO;
    if (p < end && (*p != ':' || !parse_errno(p + 1, (size_t)(end - p - 1), &fault->error)))
        return 0;
    return 1;
}

/* Replaces the armed faults and the filter, and starts the counts again;
 * nothing stays armed when the fault list does not read. */
static int arm(const char *spec, const char *filter)
{
    state.fault_count = 0;
    state.fired = 0;
    state.failing_all = 0;
    memset(state.calls, 0, sizeof state.calls);
    state.filter[0] = '\0';
    if (filter) {
        strncpy(state.filter, filter, MAX_FILTER - 1);
        state.filter[MAX_FILTER - 1] = '\0';
    }
    if (!spec)
        return 1;
    const char *p = spec;
    while (*p) {
        const char *comma = strchr(p, ',');
        const size_t length = comma ? (size_t)(comma - p) : strlen(p);
        if (length > 0) {
            if (state.fault_count == MAX_FAULTS || !parse_fault(p, length, &state.faults[state.fault_count])) {
                state.fault_count = 0;
                return 0;
            }
            ++state.fault_count;
        }
        p += length;
        if (*p == ',')
            ++p;
    }
    return 1;
}

static void log_line(const char *format, ...)
{
    REAL(write)
    char line[1200];
    va_list args;
    va_start(args, format);
    const int n = vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (n > 0 && real_write)
        real_write(2, line, (size_t)n < sizeof line ? (size_t)n : sizeof line - 1);
}

static void init_from_environment(void)
{
    const char *log = getenv("BRINDLECOVE_FAULT_LOG");
    state.log = log && strcmp(log, "1") == 0;
    const char *spec = getenv("BRINDLECOVE_FAULT");
    if (!arm(spec, getenv("BRINDLECOVE_FAULT_PATH")))
        log_line("fs_fault: cannot read BRINDLECOVE_FAULT=\"%s\"; nothing is armed\n", spec);
}

static void ensure_init(void) { pthread_once(&once, init_from_environment); }

static int path_counts(const char *path) { return path && (state.filter[0] == '\0' || strstr(path, state.filter)); }

/* The fd is a regular file or a folder whose path passes the filter. */
static int fd_counts(int fd, char *path, size_t size)
{
    struct stat st;
    path[0] = '\0';
    if (fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
        return 0;
    char link_name[64];
    snprintf(link_name, sizeof link_name, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link_name, path, size - 1);
    path[n > 0 ? n : 0] = '\0';
    return path_counts(path);
}

enum verdict { PASS, FAIL, SHORT };

/* Counts the call and says whether an armed fault takes it; *error is set
 * for a failure. */
static enum verdict decide(enum op op, int counts, const char *what, const char *path, int *error)
{
    if (!counts)
        return PASS;
    pthread_mutex_lock(&mutex);
    ++state.calls[op];
    enum verdict verdict = PASS;
    if (state.failing_all) {
        verdict = FAIL;
        *error = state.failing_all;
    }
    for (int i = 0; i < state.fault_count; ++i) {
        struct fault *f = &state.faults[i];
        if (f->op != op)
            continue;
        ++f->seen;
        if (verdict == PASS && (f->seen == f->nth || (f->onward && f->seen > f->nth))) {
            verdict = f->short_write ? SHORT : FAIL;
            *error = f->error;
            if (f->onward_all && f->error != KILL_ERROR)
                state.failing_all = f->error;
        }
    }
    if (verdict != PASS) {
        ++state.fired;
        if (state.log)
            log_line("fs_fault: %s %s on %s\n", what,
                     verdict == SHORT ? "short" : *error == KILL_ERROR ? "killed" : strerror(*error), path);
    }
    pthread_mutex_unlock(&mutex);
    if (verdict == FAIL && *error == KILL_ERROR)
        kill(getpid(), SIGKILL);
    return verdict;
}

static enum verdict decide_fd(enum op op, int fd, const char *what, int *error)
{
    ensure_init();
    char path[4096];
    return decide(op, fd_counts(fd, path, sizeof path), what, path, error);
}

static enum verdict decide_paths(enum op op, const char *a, const char *b, const char *what, int *error)
{
    ensure_init();
    return decide(op, path_counts(a) || path_counts(b), what, b ? b : a, error);
}

/* A name relative to an open folder, as a whole path: the folder's path
 * (from /proc/self/fd), "/" and the name. Absolute names and names relative
 * to the current folder stay as they are. */
static const char *full_path(int dir, const char *name, char *out, size_t size)
{
    if (!name || name[0] == '/' || dir == AT_FDCWD)
        return name;
    char link_name[64];
    snprintf(link_name, sizeof link_name, "/proc/self/fd/%d", dir);
    const ssize_t n = readlink(link_name, out, size - 1);
    if (n <= 0)
        return name;
    snprintf(out + n, size - (size_t)n, "/%s", name);
    return out;
}

static enum verdict decide_at(enum op op, int dir_a, const char *a, int dir_b, const char *b, const char *what,
                              int *error)
{
    char path_a[4096], path_b[4096];
    return decide_paths(op, full_path(dir_a, a, path_a, sizeof path_a), full_path(dir_b, b, path_b, sizeof path_b),
                        what, error);
}

/* Control for test programs. */

EXPORT int brindlecove_fault_arm(const char *spec, const char *path_filter)
{
    ensure_init();
    pthread_mutex_lock(&mutex);
    const int ok = arm(spec, path_filter);
    pthread_mutex_unlock(&mutex);
    return ok ? 0 : -1;
}

EXPORT long brindlecove_fault_calls(const char *op)
{
    ensure_init();
    for (int i = 0; i < OP_COUNT; ++i) {
        if (strcmp(op, op_names[i]) == 0) {
            pthread_mutex_lock(&mutex);
            const long n = state.calls[i];
            pthread_mutex_unlock(&mutex);
            return n;
        }
    }
    return -1;
}

EXPORT long brindlecove_fault_fired(void)
{
    ensure_init();
    pthread_mutex_lock(&mutex);
    const long n = state.fired;
    pthread_mutex_unlock(&mutex);
    return n;
}

/* The intercepted calls. A short write passes half the bytes on. */

#define WRITE_BODY(fn, fd, count, ...)                                                                                 \
    REAL(fn)                                                                                                           \
    int error = 0;                                                                                                     \
    switch (decide_fd(OP_WRITE, fd, #fn, &error)) {                                                                    \
    case FAIL: errno = error; return -1;                                                                               \
    case SHORT: count /= 2; break;                                                                                     \
    case PASS: break;                                                                                                  \
    }                                                                                                                  \
    return real_##fn(__VA_ARGS__);

EXPORT ssize_t write(int fd, const void *buf, size_t count) { WRITE_BODY(write, fd, count, fd, buf, count) }

EXPORT ssize_t pwrite(int fd, const void *buf, size_t count, off_t offset)
{
    WRITE_BODY(pwrite, fd, count, fd, buf, count, offset)
}

EXPORT ssize_t pwrite64(int fd, const void *buf, size_t count, off64_t offset)
{
    WRITE_BODY(pwrite64, fd, count, fd, buf, count, offset)
}

EXPORT ssize_t sendfile(int out_fd, int in_fd, off_t *offset, size_t count)
{
    WRITE_BODY(sendfile, out_fd, count, out_fd, in_fd, offset, count)
}

EXPORT ssize_t sendfile64(int out_fd, int in_fd, off64_t *offset, size_t count)
{
    WRITE_BODY(sendfile64, out_fd, count, out_fd, in_fd, offset, count)
}

EXPORT ssize_t copy_file_range(int in_fd, off64_t *in_offset, int out_fd, off64_t *out_offset, size_t count,
                               unsigned int flags)
{
    WRITE_BODY(copy_file_range, out_fd, count, in_fd, in_offset, out_fd, out_offset, count, flags)
}

/* The first half of the bytes of an iovec array, in `out` (at most 64
 * entries). */
static int half_of(const struct iovec *iov, int iovcnt, struct iovec *out)
{
    size_t total = 0;
    for (int i = 0; i < iovcnt; ++i)
        total += iov[i].iov_len;
    size_t left = total / 2;
    int n = 0;
    for (int i = 0; i < iovcnt && n < 64 && left > 0; ++i) {
        out[n] = iov[i];
        if (out[n].iov_len > left)
            out[n].iov_len = left;
        left -= out[n].iov_len;
        ++n;
    }
    return n;
}

#define WRITEV_BODY(fn, ...)                                                                                           \
    REAL(fn)                                                                                                           \
    struct iovec part[64];                                                                                             \
    int error = 0;                                                                                                     \
    switch (decide_fd(OP_WRITE, fd, #fn, &error)) {                                                                    \
    case FAIL: errno = error; return -1;                                                                               \
    case SHORT:                                                                                                        \
        iovcnt = half_of(iov, iovcnt, part);                                                                           \
        iov = part;                                                                                                    \
        if (iovcnt == 0)                                                                                               \
            return 0;                                                                                                  \
        break;                                                                                                         \
    case PASS: break;                                                                                                  \
    }                                                                                                                  \
    return real_##fn(__VA_ARGS__);

EXPORT ssize_t writev(int fd, const struct iovec *iov, int iovcnt) { WRITEV_BODY(writev, fd, iov, iovcnt) }

EXPORT ssize_t pwritev(int fd, const struct iovec *iov, int iovcnt, off_t offset)
{
    WRITEV_BODY(pwritev, fd, iov, iovcnt, offset)
}

#define FAIL_OR_PASS(fn, op, decision, ...)                                                                            \
    REAL(fn)                                                                                                           \
    int error = 0;                                                                                                     \
    if (decision(op, __VA_ARGS__, #fn, &error) != PASS) {                                                               \
        errno = error;                                                                                                 \
        return -1;                                                                                                     \
    }

EXPORT int fsync(int fd)
{
    FAIL_OR_PASS(fsync, OP_FSYNC, decide_fd, fd)
    return real_fsync(fd);
}

EXPORT int fdatasync(int fd)
{
    FAIL_OR_PASS(fdatasync, OP_FDATASYNC, decide_fd, fd)
    return real_fdatasync(fd);
}

EXPORT int ftruncate(int fd, off_t length)
{
    FAIL_OR_PASS(ftruncate, OP_TRUNCATE, decide_fd, fd)
    return real_ftruncate(fd, length);
}

EXPORT int ftruncate64(int fd, off64_t length)
{
    FAIL_OR_PASS(ftruncate64, OP_TRUNCATE, decide_fd, fd)
    return real_ftruncate64(fd, length);
}

EXPORT int truncate(const char *path, off_t length)
{
    FAIL_OR_PASS(truncate, OP_TRUNCATE, decide_paths, path, NULL)
    return real_truncate(path, length);
}

EXPORT int rename(const char *from, const char *to)
{
    FAIL_OR_PASS(rename, OP_RENAME, decide_paths, from, to)
    return real_rename(from, to);
}

EXPORT int renameat(int from_dir, const char *from, int to_dir, const char *to)
{
    FAIL_OR_PASS(renameat, OP_RENAME, decide_at, from_dir, from, to_dir, to)
    return real_renameat(from_dir, from, to_dir, to);
}

EXPORT int renameat2(int from_dir, const char *from, int to_dir, const char *to, unsigned int flags)
{
    FAIL_OR_PASS(renameat2, OP_RENAME, decide_at, from_dir, from, to_dir, to)
    return real_renameat2(from_dir, from, to_dir, to, flags);
}

EXPORT int link(const char *from, const char *to)
{
    FAIL_OR_PASS(link, OP_LINK, decide_paths, from, to)
    return real_link(from, to);
}

/* QSaveFile links its unnamed file through /proc/self/fd/N: only the new name
 * says where it goes. */
EXPORT int linkat(int from_dir, const char *from, int to_dir, const char *to, int flags)
{
    FAIL_OR_PASS(linkat, OP_LINK, decide_at, from_dir, NULL, to_dir, to)
    return real_linkat(from_dir, from, to_dir, to, flags);
}

/* Opens: only those asking for write access count. */

static int wants_write(int flags) { return (flags & O_ACCMODE) != O_RDONLY; }

static int open_mode(int flags, va_list args)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, int) : 0;
}

#define OPEN_BODY(fn, dir, ...)                                                                                        \
    REAL(fn)                                                                                                           \
    va_list args;                                                                                                      \
    va_start(args, flags);                                                                                             \
    const int mode = open_mode(flags, args);                                                                           \
    va_end(args);                                                                                                      \
    int error = 0;                                                                                                     \
    if (wants_write(flags) && decide_at(OP_OPENWRITE, dir, path, AT_FDCWD, NULL, #fn, &error) != PASS) {              \
        errno = error;                                                                                                 \
        return -1;                                                                                                     \
    }                                                                                                                  \
    return real_##fn(__VA_ARGS__, mode);

EXPORT int open(const char *path, int flags, ...) { OPEN_BODY(open, AT_FDCWD, path, flags) }
EXPORT int open64(const char *path, int flags, ...) { OPEN_BODY(open64, AT_FDCWD, path, flags) }
EXPORT int openat(int dir, const char *path, int flags, ...) { OPEN_BODY(openat, dir, dir, path, flags) }
EXPORT int openat64(int dir, const char *path, int flags, ...) { OPEN_BODY(openat64, dir, dir, path, flags) }
