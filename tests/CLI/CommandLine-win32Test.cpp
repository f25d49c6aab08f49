// The program on Windows, where the shared tests of a closed output need a
// POSIX shell.

#include "Support/Sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <windows.h>

namespace {

namespace fs = std::filesystem;

// A cross build run under Wine sees the build machine's root as drive Z:.
fs::path program() {
    std::string text(TARNVEL_BINARY);
    if (!text.empty() && text.front() == '/')
        text = "Z:" + text;
    return fs::path(text).make_preferred();
}

TEST(CommandLineTest, ClosedPipeDoesNotEndTheProgram) {
    TestSupport::Sandbox box;
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, &inherit, 0));
    CloseHandle(readEnd);  // nobody will read: every write fails
    HANDLE err = CreateFileW((box.root() / "run" / "err").c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                             &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    std::wstring line = L"\"" + program().wstring() + L"\" help";
    ASSERT_TRUE(CreateProcessW(program().c_str(), line.data(), nullptr, nullptr, TRUE,
                               CREATE_NO_WINDOW, nullptr, box.work().c_str(), &startup, &process));
    CloseHandle(writeEnd);
    CloseHandle(err);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 120000), WAIT_OBJECT_0);
    DWORD code = 99;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(TestSupport::slurp(box.root() / "run" / "err"), "");
}

}  // namespace
