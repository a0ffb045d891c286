/*
 * Starts a dbus-daemon in a temporary folder and learns its address from the line it prints. The
 * constructor writes the configuration and then spawns the daemon; a failure on the way leaves the
 * address empty, which is what ok() reports. The destructor ends the daemon, waits for it and then
 * removes the folder.
 */
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

extern char** environ;

namespace qv::test {

// A session bus of the test's own: dbus-daemon on a socket in a fresh folder, gone with the
// object. ok() is false on a machine without dbus-daemon.
class PrivateSessionBus {
public:
    PrivateSessionBus() {
        char dirTemplate[] = "/tmp/qv-bus-XXXXXX";
        // mkdtemp writes the chosen name into the array, which is why the template cannot be a
        // string literal.
        if (!mkdtemp(dirTemplate)) return;
        dir_ = dirTemplate;
        const std::filesystem::path config = dir_ / "bus.conf";
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the daemon reads it.
        std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                 " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                 "<busconfig><type>session</type><listen>unix:dir="
                              << dir_.string()
                              << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                                 "<allow send_destination=\"*\"/><allow receive_sender=\"*\"/><allow own=\"*\"/>"
                                 "</policy></busconfig>\n";
        Start(config);
    }
    ~PrivateSessionBus() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Waiting reaps the child, so no zombie is left, and the folder is removed only after
            // the daemon has ended.
            waitpid(pid_, nullptr, 0);
        }
        // The error code form keeps a failed removal from throwing out of a destructor.
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    bool ok() const { return !address_.empty(); }
    const std::string& address() const { return address_; }
    std::filesystem::path folder() const { return dir_; }

private:
    // The daemon prints its address on a pipe once it listens.
    void Start(const std::filesystem::path& config) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the write end of the pipe, which is where
        // --print-address writes.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // It complains of limits a container will not let it raise; nothing the test needs.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string configArg = "--config-file=" + config.string();
        char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>(configArg.c_str()),
                        const_cast<char*>("--nofork"), const_cast<char*>("--print-address"), nullptr};
        const int spawned = posix_spawnp(&pid_, "dbus-daemon", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its copy of the write end. Otherwise fgets would wait for ever if
        // the daemon died without printing, because the pipe would never report its end.
        close(out[1]);
        if (spawned != 0) {
            // The value is not reliable after a failed spawn, and the destructor signals any pid
            // above zero.
            pid_ = -1;
            close(out[0]);
            return;
        }
        FILE* in = fdopen(out[0], "r");
        char line[512] = {};
        if (in && fgets(line, sizeof line, in)) {
            // fgets keeps the line ending, which would otherwise become part of the address.
            address_ = line;
            while (!address_.empty() && (address_.back() == '\n' || address_.back() == '\r')) address_.pop_back();
        }
        if (in) fclose(in);
        else close(out[0]);
    }

    std::filesystem::path dir_;
    pid_t pid_ = -1;
    std::string address_;
};

}  // namespace qv::test
