// The program in a hostile setting rather than on hostile input: an output
// that is a device or a FIFO, a link that another user planted in a shared
// directory, a tiny stack or address space, an old output with odd mode
// bits or another owner, a signal in the middle of the write, and an
// interpreter that cannot be killed. None ends in a crash, a destroyed
// special file, a write where a planted link leads, a temporary left
// behind or a wait without end.

#include "Support/Sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using TestSupport::quote;
using TestSupport::RunResult;
using TestSupport::Sandbox;

const std::vector<std::string> TO_PYTHON = {"translate", "Main.java", "--from",
                                            "java",      "--to",      "python"};
const std::vector<std::string> TO_JAVASCRIPT = {"translate", "Main.java", "--from",
                                                "java",      "--to",      "javascript"};

bool isRoot() {
    return ::geteuid() == 0;
}

bool underAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}

struct SettingRow {
    const char* name;
    bool needsRoot;        // mknod, chown
    bool needsPlainBuild;  // a sanitized program cannot start in a small address space
    // Prepares work/ beyond Main.java; may be empty.
    std::function<void(const Sandbox&)> prepare;
    // The shell text around the invocation: "%RUN%" stands for it.
    const char* command;
    std::vector<std::string> words;
    const char* out;
    // Checks what the run left; may be empty.
    std::function<void(const Sandbox&)> check;
};

mode_t modeOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode;
}

// The names in work/ itself, sorted (links not followed).
std::vector<std::string> entryNames(const Sandbox& box) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(box.work()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Another user of the machine, who may plant links in shared directories.
constexpr uid_t OTHER_USER = 1234;
const std::string AS_NOBODY = "setpriv --reuid=65534 --regid=65534 --clear-groups ";

// work/pub, a directory with the mode of /tmp, owned by `owner`.
fs::path sharedDirectory(const Sandbox& box, mode_t mode = 01777, uid_t owner = 0) {
    fs::path pub = box.work() / "pub";
    fs::create_directory(pub);
    EXPECT_EQ(::chmod(pub.c_str(), mode), 0);
    EXPECT_EQ(::chown(pub.c_str(), owner, owner), 0);
    return pub;
}

// A link at `link` to `target`, made by `owner`.
void plantLink(const fs::path& target, const fs::path& link, uid_t owner) {
    fs::create_symlink(target, link);
    ASSERT_EQ(::lchown(link.c_str(), owner, owner), 0);
}

// The victim's file, pub/Main.java to translate, and a link pub/Main.py to
// the victim's file made by `linkOwner` in pub (shared, owned by `pubOwner`).
void linkToNotes(const Sandbox& box, mode_t mode, uid_t pubOwner, uid_t linkOwner) {
    sharedDirectory(box, mode, pubOwner);
    box.write("pub/Main.java", "int a = 1;\n");
    box.write("home/notes.txt", "precious\n");
    plantLink(box.work() / "home" / "notes.txt", box.work() / "pub" / "Main.py", linkOwner);
}

// Nothing was written where the link leads, no temporary is anywhere.
void notesUntouched(const Sandbox& box) {
    EXPECT_EQ(box.read("home/notes.txt"), "precious\n");
    EXPECT_TRUE(S_ISLNK(modeOf(box.work() / "pub" / "Main.py")));
    for (const std::string& name : box.listing())
        EXPECT_EQ(name.find(".tarnvel-"), std::string::npos) << name;
}

// Written through the link, which stays.
void notesTranslated(const Sandbox& box) {
    EXPECT_EQ(box.read("home/notes.txt"), "a = 1");
    EXPECT_TRUE(S_ISLNK(modeOf(box.work() / "pub" / "Main.py")));
}

// Lets nobody reach the program and its sandbox; skips the test where
// nobody cannot run it.
void openToNobody(const Sandbox& box) {
    for (const fs::path& dir : {box.root(), box.bin(), box.work()})
        fs::permissions(dir, fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::add);
    if (box.shell(AS_NOBODY + "test -x " + quote(TARNVEL_BINARY) + " 2>/dev/null") != 0)
        GTEST_SKIP() << "the program cannot be run as nobody here";
    ASSERT_EQ(::chown((box.work() / "home").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown((box.work() / "home" / "notes.txt").c_str(), 65534, 65534), 0);
}

const std::vector<std::string> PUB_TO_PYTHON = {"translate", "pub/Main.java", "--from",
                                                "java",      "--to",          "python"};

const SettingRow SETTINGS[] = {
    {"LinkPlantedInASharedDirectory", true, false,
     [](const Sandbox& box) { linkToNotes(box, 01777, 0, OTHER_USER); }, "%RUN%", PUB_TO_PYTHON,
     "Cannot write: pub/Main.py\n", notesUntouched},
    {"LinkPlantedForItsVictim", true, false,
     [](const Sandbox& box) {
         linkToNotes(box, 01777, 0, OTHER_USER);
         openToNobody(box);
     },
     "setpriv --reuid=65534 --regid=65534 --clear-groups %RUN%", PUB_TO_PYTHON,
     "Cannot write: pub/Main.py\n", notesUntouched},
    {"LinkPlantedAsADirectoryPart",
     true,
     false,
     [](const Sandbox& box) {
         sharedDirectory(box);
         box.write("home/Main.java", "int a = 1;\n");
         plantLink(box.work() / "home", box.work() / "pub" / "proj", OTHER_USER);
     },
     "%RUN%",
     {"translate", "pub/proj/Main.java", "--from", "java", "--to", "python"},
     "Cannot write: pub/proj/Main.py\n",
     [](const Sandbox& box) {
         EXPECT_EQ(box.listing(), (std::vector<std::string>{"Main.java", "home/", "home/Main.java",
                                                            "notes.txt", "pub/", "pub/proj"}));
     }},
    {"OwnLinkInASharedDirectory", true, false,
     [](const Sandbox& box) { linkToNotes(box, 01777, OTHER_USER, ::geteuid()); }, "%RUN%",
     PUB_TO_PYTHON, "[OK]    Translated: pub/Main.py\n", notesTranslated},
    {"SharedDirectoryOwnersLink", true, false,
     [](const Sandbox& box) { linkToNotes(box, 01777, OTHER_USER, OTHER_USER); }, "%RUN%",
     PUB_TO_PYTHON, "[OK]    Translated: pub/Main.py\n", notesTranslated},
    {"OthersLinkInAnOrdinaryDirectory", true, false,
     [](const Sandbox& box) { linkToNotes(box, 0777, 0, OTHER_USER); }, "%RUN%", PUB_TO_PYTHON,
     "[OK]    Translated: pub/Main.py\n", notesTranslated},
    {"ReplacedOutputKeepsItsOwner", true, false,
     [](const Sandbox& box) {
         fs::path old = box.write("Main.py", "old");
         ASSERT_EQ(::chown(old.c_str(), OTHER_USER, OTHER_USER + 1), 0);
         ASSERT_EQ(::chmod(old.c_str(), 0640), 0);
     },
     "%RUN%", TO_PYTHON, "[OK]    Translated: Main.py\n",
     [](const Sandbox& box) {
         struct stat st {};
         ASSERT_EQ(::stat((box.work() / "Main.py").c_str(), &st), 0);
         EXPECT_EQ(st.st_uid, OTHER_USER);
         EXPECT_EQ(st.st_gid, OTHER_USER + 1);
         EXPECT_EQ(st.st_mode & 07777, 0640u);
         EXPECT_EQ(box.read("Main.py"), "a = 1");
     }},
    {"LinkToADeviceStaysADevice", true, false,
     [](const Sandbox& box) {
         // The numbers of /dev/null, made here so that a fault harms nothing.
         ASSERT_EQ(::mknod((box.work() / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
         fs::create_symlink("null", box.work() / "Main.py");
     },
     "%RUN%", TO_PYTHON, "[OK]    Translated: Main.py\n",
     [](const Sandbox& box) {
         EXPECT_TRUE(S_ISLNK(modeOf(box.work() / "Main.py")));
         EXPECT_TRUE(S_ISCHR(modeOf(box.work() / "null")));
         EXPECT_EQ(entryNames(box),
                   (std::vector<std::string>{"Main.java", "Main.py", "notes.txt", "null"}));
     }},
    {"FifoWithAReader", false, false,
     [](const Sandbox& box) { ASSERT_EQ(::mkfifo((box.work() / "Main.py").c_str(), 0666), 0); },
     // The reader takes what comes; opening and closing the FIFO after the
     // run ends the reader even when the program never wrote.
     "cat Main.py >../run/fifo.out & %RUN%; s=$?; exec 3<>Main.py 3>&-; wait; (exit $s)", TO_PYTHON,
     "[OK]    Translated: Main.py\n",
     [](const Sandbox& box) {
         EXPECT_TRUE(S_ISFIFO(modeOf(box.work() / "Main.py")));
         EXPECT_EQ(TestSupport::slurp(box.root() / "run" / "fifo.out"), "a = 1");
     }},
    {"SmallStackDetect",
     false,
     false,
     nullptr,
     "ulimit -s 64 && %RUN%",
     {"detect", "notes.txt"},
     "[INFO]  Detected: unknown\n",
     nullptr},
    {"SmallStackToPython", false, false, nullptr, "ulimit -s 64 && %RUN%", TO_PYTHON,
     "[OK]    Translated: Main.py\n",
     [](const Sandbox& box) { EXPECT_EQ(box.read("Main.py"), "a = 1"); }},
    {"SmallStackToJavaScript", false, false, nullptr, "ulimit -s 64 && %RUN%", TO_JAVASCRIPT,
     "[OK]    Translated: Main.js\n",
     [](const Sandbox& box) { EXPECT_EQ(box.read("Main.js"), "const a = 1;"); }},
    {"SmallAddressSpace", false, true, nullptr, "ulimit -v 200000 && %RUN%", TO_PYTHON,
     "[OK]    Translated: Main.py\n",
     [](const Sandbox& box) { EXPECT_EQ(box.read("Main.py"), "a = 1"); }},
    {"OldOutputKeepsOnlyItsPermissionBits", false, false,
     [](const Sandbox& box) {
         fs::path old = box.write("Main.py", "old");
         ASSERT_EQ(::chmod(old.c_str(), 06777), 0);
     },
     "%RUN%", TO_PYTHON, "[OK]    Translated: Main.py\n",
     [](const Sandbox& box) {
         EXPECT_EQ(modeOf(box.work() / "Main.py") & 07777, 0777u);
         EXPECT_EQ(box.read("Main.py"), "a = 1");
     }},
};

void PrintTo(const SettingRow& row, std::ostream* out) {
    *out << row.name;
}

class SettingTest : public ::testing::TestWithParam<SettingRow> {};

TEST_P(SettingTest, EndsNormallyAndLeavesTheRightFiles) {
    const SettingRow& row = GetParam();
    if (row.needsRoot && !isRoot())
        GTEST_SKIP() << "needs root";
    if (row.needsPlainBuild && underAddressSanitizer())
        GTEST_SKIP() << "a sanitized program cannot start in a small address space";
    Sandbox box;
    box.script(box.bin() / "python3", TestSupport::printsOnStdout("Python 3.12.1"));
    box.script(box.bin() / "node", TestSupport::printsOnStdout("v20.11.0"));
    box.write("Main.java", "int a = 1;\n");
    box.write("notes.txt", "some words\n");
    if (row.prepare)
        row.prepare(box);
    if (IsSkipped())
        return;
    std::string command = row.command;
    command.replace(command.find("%RUN%"), 5, box.invocation(row.words, {box.pathAssignment()}));
    RunResult result = box.capture(command);
    EXPECT_EQ(result.out, row.out);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    if (row.check)
        row.check(box);
}

INSTANTIATE_TEST_SUITE_P(Robustness, SettingTest, ::testing::ValuesIn(SETTINGS),
                         [](const auto& info) { return std::string(info.param.name); });

// The program with `words`, started directly (not by a shell, which would
// make a background job ignore SIGINT), every signal at its default.
pid_t startProgram(const Sandbox& box, std::vector<std::string> words) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, box.work().c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (box.root() / "run" / "out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigdefault(&attributes, &all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    words.insert(words.begin(), TARNVEL_BINARY);
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::string path = box.pathAssignment();
    char* envp[] = {path.data(), nullptr};
    pid_t pid = -1;
    EXPECT_EQ(::posix_spawn(&pid, TARNVEL_BINARY, &actions, &attributes, argv.data(), envp), 0);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return pid;
}

bool holdsATemporary(const Sandbox& box) {
    for (const std::string& name : box.listing()) {
        if (name.rfind(".tarnvel-", 0) == 0)
            return true;
    }
    return false;
}

// Stops the program once its temporary is there, so that the signal
// reliably arrives while it exists. False when the write was over before
// it could be caught (the program has then ended and been reaped).
bool stoppedWithATemporary(const Sandbox& box, pid_t pid) {
    int status = 0;
    while (!holdsATemporary(box)) {
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ::kill(pid, SIGSTOP);
    EXPECT_EQ(::waitpid(pid, &status, WUNTRACED), pid);
    if (holdsATemporary(box))
        return true;
    ::kill(pid, SIGCONT);
    ::waitpid(pid, &status, 0);
    return false;
}

// The signals of a fault, which a sanitizer handles itself.
constexpr int FAULTS[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};

class InterruptTest : public ::testing::TestWithParam<int> {};

TEST_P(InterruptTest, DuringTheWriteLeavesNoTemporaryAndTheOldOutputWhole) {
    const int signal = GetParam();
    if (underAddressSanitizer() &&
        std::find(std::begin(FAULTS), std::end(FAULTS), signal) != std::end(FAULTS))
        GTEST_SKIP() << "the sanitizer handles this fault itself";
    // The program inherits this: no core file from the signals that dump one.
    rlimit noCore{0, 0};
    ASSERT_EQ(::setrlimit(RLIMIT_CORE, &noCore), 0);
    Sandbox box;
    box.script(box.bin() / "python3", TestSupport::printsOnStdout("Python 3.12.1"));
    // Fifty megabytes of comment lines: quick to translate, slow enough to
    // write that the temporary is seen.
    std::string line = "// " + std::string(996, 'a') + "\n";
    std::string text;
    text.reserve(line.size() * 50000);
    for (int i = 0; i < 50000; ++i)
        text += line;
    box.write("Big.java", text);
    bool caught = false;
    for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
        box.write("Big.py", "previous");
        pid_t pid =
            startProgram(box, {"translate", "Big.java", "--from", "java", "--to", "python"});
        ASSERT_GT(pid, 0);
        caught = stoppedWithATemporary(box, pid);
        if (!caught)
            continue;
        ::kill(pid, signal);
        ::kill(pid, SIGCONT);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    }
    ASSERT_TRUE(caught) << "the write was never caught while its temporary existed";
    EXPECT_EQ(box.read("Big.py"), "previous");
    EXPECT_EQ(box.listing(), (std::vector<std::string>{"Big.java", "Big.py"}));
}

// Every signal whose default action ends the program: those sent to
// interrupt it, then the faults.
INSTANTIATE_TEST_SUITE_P(Robustness, InterruptTest,
                         ::testing::Values(SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2,
                                           SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO, SIGSEGV,
                                           SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// An interpreter runs in a process group of its own, which a Ctrl-C at the
// terminal does not reach: a signal that ends the program while it waits
// for the interpreter ends the interpreter too.
class SignalDuringCheckTest : public ::testing::TestWithParam<int> {};

TEST_P(SignalDuringCheckTest, EndsTheInterpreterToo) {
    const int signal = GetParam();
    rlimit noCore{0, 0};
    ASSERT_EQ(::setrlimit(RLIMIT_CORE, &noCore), 0);
    Sandbox box;
    box.script(box.bin() / "node", TestSupport::hangs());
    pid_t pid = startProgram(box, {"runtimes"});
    ASSERT_GT(pid, 0);
    int status = 0;
    // The interpreter has started once it has written its id.
    while (TestSupport::slurp(box.root() / "run" / "hung.pid").empty()) {
        ASSERT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "ended before its interpreter started";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(pid, signal);
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    EXPECT_TRUE(box.endsSoon("hung.pid"));
}

INSTANTIATE_TEST_SUITE_P(Robustness, SignalDuringCheckTest,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// A non-root program whose interpreter runs set-user-ID root cannot kill
// it at the time limit: the run must end all the same, the interpreter
// counted as failed.
TEST(UnkillableInterpreterTest, TimeLimitHoldsAllTheSame) {
    if (!isRoot())
        GTEST_SKIP() << "needs root to install a set-user-ID interpreter";
    Sandbox box;
    for (const fs::path& dir : {box.root(), box.bin(), box.work()})
        fs::permissions(dir, fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::add);
    if (box.shell(AS_NOBODY + "test -x " + quote(TARNVEL_BINARY) + " 2>/dev/null") != 0)
        GTEST_SKIP() << "the program cannot be run as nobody here";
    fs::path python = box.bin() / "python3";
    fs::copy_file(UNKILLABLE_INTERPRETER, python);
    ASSERT_EQ(::chmod(python.c_str(), 04755), 0);
    RunResult result =
        box.capture(AS_NOBODY + box.invocation({"runtimes"}, {box.pathAssignment()}));
    EXPECT_EQ(result.out,
              "Runtimes in PATH:\n"
              "[WARN]  Node.js  (javascript) -> NOT FOUND\n"
              "[WARN]  Python   (python) -> NOT FOUND\n");
    EXPECT_EQ(result.status, 0);
    // Still running: the kill at the limit really failed.
    std::string pid = TestSupport::slurp(box.bin() / "python3.pid");
    ASSERT_FALSE(pid.empty());
    EXPECT_EQ(::kill(std::stoi(pid), 0), 0);
    ::kill(std::stoi(pid), SIGKILL);
}

}  // namespace
