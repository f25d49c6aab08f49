#pragma once
// A fresh temporary directory in which the end-to-end tests run the built
// program with a controlled environment, and the fake interpreters they put
// on its search path.
//
// Layout: <root>/work is the program's working directory, <root>/bin the
// default PATH, <root>/run holds what a run captured. The root is removed
// after a passing test and kept (its path printed) after a failing one.
//
// One side per platform (Sandbox-posix.cpp, Sandbox-win32.cpp). On POSIX a
// fake interpreter is a shell script and runs go through /bin/sh; on
// Windows it is a copy of one small program that follows a script of steps
// (Support/FakeInterpreter), and runs start the program directly.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

// What ends each console line of the program on this platform.
#ifdef _WIN32
inline const std::string EOL = "\r\n";
#else
inline const std::string EOL = "\n";
#endif
// Whether shell() and capture() are there: a POSIX shell with its tools.
#ifdef _WIN32
inline constexpr bool HAS_POSIX_SHELL = false;
#else
inline constexpr bool HAS_POSIX_SHELL = true;
#endif

// Whether a file may exist without being executable (Windows runs any).
#ifdef _WIN32
inline constexpr bool HAS_EXECUTE_PERMISSION = false;
#else
inline constexpr bool HAS_EXECUTE_PERMISSION = true;
#endif

// The path named by the UTF-8 text `text` (a plain std::string path would
// be read in the ANSI code page on Windows).
std::filesystem::path utf8Path(std::string_view text);

// `path` with every "/" turned into the separator of the platform's path
// text form ("\\" on Windows).
std::string separated(std::string_view path);

// `lines` as the console shows them: every "\n" becomes EOL. Only for
// expected output whose every line break ends a console line.
std::string console(std::string_view lines);

// Every byte of the file at `path` ("" when unreadable).
std::string slurp(const std::filesystem::path& path);

struct RunResult {
    int status = -1;
    std::string out;  // standard output, byte for byte
    std::string err;  // standard error
};

class Sandbox {
  public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path work() const { return root_ / "work"; }
    std::filesystem::path bin() const { return root_ / "bin"; }

    // Writes `bytes` to `relative` (UTF-8, under work/), creating its parents.
    std::filesystem::path write(std::string_view relative, std::string_view bytes) const;
    // The bytes of `relative` under work/; fails the test when unreadable.
    std::string read(std::string_view relative) const;
    // An executable fake interpreter at `path` (absolute, or under work/)
    // that logs its start and then does what `body` says: one of the
    // bodies below, or on POSIX any sh text. "%RUN%" in `body` stands for
    // <root>/run (quoted for the shell on POSIX).
    std::filesystem::path script(const std::filesystem::path& path, std::string_view body) const;

    // The program with `words` in work/, with an environment holding only
    // `environment` (assignments "NAME=value"; by default PATH=<bin>).
    RunResult run(const std::vector<std::string>& words) const;
    RunResult run(const std::vector<std::string>& words,
                  const std::vector<std::string>& environment) const;

    // POSIX only (HAS_POSIX_SHELL): runs the shell text `command`, which holds an invocation(),
    // with its standard output and error captured.
    RunResult capture(const std::string& command) const;

    // POSIX only: the shell text that starts the program as run() does, without
    // redirections, to be embedded in a command for shell().
    std::string invocation(const std::vector<std::string>& words,
                           const std::vector<std::string>& environment) const;
    // POSIX only: runs `command` with /bin/sh in work/ (SIGPIPE at its default); the
    // shell's own status.
    int shell(const std::string& command) const;

    // What the fake interpreters logged: one line per start, their names.
    std::string starts() const;
    // True while the process whose id a script wrote to <root>/run/<name>
    // still exists (a zombie included).
    bool isRunning(const std::string& name) const;
    // POSIX only: true when that process is gone, or dead and waiting to be
    // reaped by its new parent, within a generous while (a killed process
    // must still be scheduled once before it ends).
    bool endsSoon(const std::string& name) const;
    // Ends the process whose id was written to <root>/run/<name>.
    void kill(const std::string& name) const;
    // Every entry under work/, relative, sorted ("dir/" for a directory; a
    // link by its own name, not followed).
    std::vector<std::string> listing() const;

    std::string pathAssignment() const { return "PATH=" + bin().string(); }

  private:
    std::filesystem::path root_;
};

// `word` quoted for the shell.
std::string quote(std::string_view word);

// Bodies of fake interpreters: each logs its own name to <root>/run/starts
// (one line per start) and then behaves as named.
std::string printsOnStdout(std::string_view text);
std::string printsOnStderr(std::string_view text);
std::string printsNothing();
std::string exitsWith(int code);
// `lines` lines of 99 "x" each.
std::string floods(std::size_t lines);
// Writes its process id to <root>/run/hung.pid and then sleeps far longer
// than any time limit.
std::string hangs();

// POSIX only: bodies that print "Python 3.11.0", leave a descendant behind
// that writes "chatter" lines to the same output, and exit 0. The
// descendant stops when <root>/run/chatting is removed or nothing reads its
// output any more.
struct Chatterer {
    const char* name;
    std::string body;
    // How many bytes of the descendant's lines may be in the pipe by the
    // interpreter's end: a pipe's worth when it writes at once, none when
    // it waits until the interpreter is gone (reaped).
    std::size_t chatterAtMost;
};
std::vector<Chatterer> chatterers();

}  // namespace TestSupport
