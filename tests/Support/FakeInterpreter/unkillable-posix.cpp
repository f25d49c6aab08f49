// A stand-in interpreter that whoever started it cannot kill. Installed
// set-user-ID root and started by another user, it takes root's identity
// whole (real, effective and saved user ID, as su and sudo do), so the
// starter's signals fail with EPERM. It writes its process id to the file
// of its own path plus ".pid", so that the test can end it, and sleeps far
// longer than any time limit.

#include <fstream>
#include <string>
#include <unistd.h>

int main(int, char** argv) {
    if (::setresuid(0, 0, 0) != 0)
        return 2;
    std::ofstream(std::string(argv[0]) + ".pid") << ::getpid() << '\n';
    ::sleep(300);
    return 0;
}
