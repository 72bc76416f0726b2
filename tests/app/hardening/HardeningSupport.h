#pragma once
// Helpers for the hardening tests: scratch folders and running the real game binary in a child
// process with faults applied (file size limit, no privileges), its output captured.
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace revline::hardening {

inline constexpr uid_t kNobody = 65534;

// A scratch directory, removed with everything in it (write permission given back first).
class ScratchDir {
public:
    ScratchDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "revline-hardening-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
        // Unprivileged children must be able to reach their files in here.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                std::filesystem::perms::group_exec |
                                                std::filesystem::perms::others_read |
                                                std::filesystem::perms::others_exec);
    }
    ~ScratchDir() {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::string write(const std::string& name, const std::string& text) const {
        const std::string p = file(name);
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

private:
    std::filesystem::path path_;
};

struct ChildOptions {
    std::optional<rlim_t> fileSizeLimit;  // bytes; writes past it raise SIGXFSZ, then fail with EFBIG
    bool unprivileged = false;  // run as nobody so file permissions apply
    std::vector<std::pair<std::string, std::string>> env;  // added to (or replacing in) the environment
    std::string binary;  // empty: the build's revline
    std::chrono::milliseconds timeLimit{0};  // more than this and the child is killed as hung (0: none)
};

struct ChildResult {
    int exitCode = -1;  // -1 when killed by a signal
    int signal = 0;
    std::string out;  // stdout and stderr together
    bool timedOut = false;  // killed after ChildOptions::timeLimit
};

inline std::string revlineBinary() { return std::string(REVLINE_BINARY_DIR) + "/revline"; }

// A copy of the game binary running in a child process: its standard input is a pipe (closing it
// ends a `--script -`), its output is collected by finish().
struct RunningRevline {
    pid_t pid = -1;
    int input = -1;
    int output = -1;
};

// Starts the game binary with `args`; the data and config folders point into `home` so a run never
// touches the real ones.
inline RunningRevline startRevline(const std::vector<std::string>& args, const std::string& home,
                                   const ChildOptions& options = {}) {
    int out[2], in[2];
    if (::pipe(out) != 0 || ::pipe(in) != 0) throw std::runtime_error("pipe failed");
    const std::string binary = options.binary.empty() ? revlineBinary() : options.binary;
    std::vector<std::string> argStore{binary};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::pair<std::string, std::string>> env{{"XDG_DATA_HOME", home + "/data"},
                                                         {"XDG_CONFIG_HOME", home + "/config"},
                                                         {"XDG_PICTURES_DIR", home + "/pictures"},
                                                         {"XDG_STATE_HOME", home + "/state"},
                                                         {"HOME", home},
                                                         {"SDL_AUDIODRIVER", "dummy"},
                                                         {"ALSOFT_DRIVERS", "null"}};
    env.insert(env.end(), options.env.begin(), options.env.end());

    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::close(out[0]);
        ::close(in[1]);
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(in[0]);
        ::close(out[1]);
        for (auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
        if (options.fileSizeLimit) {
            ::signal(SIGXFSZ, SIG_DFL);  // the game must cope with the signal itself
            rlimit lim{};
            ::getrlimit(RLIMIT_FSIZE, &lim);
            lim.rlim_cur = *options.fileSizeLimit;
            ::setrlimit(RLIMIT_FSIZE, &lim);
        }
        if (options.unprivileged && ::geteuid() == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(125);
        }
        ::execv(binary.c_str(), argv.data());
        ::_exit(126);
    }
    ::close(out[1]);
    ::close(in[0]);
    return {pid, in[1], out[0]};
}

// Closes the child's input, reads its output to the end and waits for it; past `timeLimit` (when
// not zero) the child is killed.
inline ChildResult finish(RunningRevline& child, std::chrono::milliseconds timeLimit = {}) {
    if (child.input >= 0) ::close(child.input);
    child.input = -1;
    ChildResult r;
    char buf[8192];
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    for (;;) {
        if (timeLimit.count() > 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{child.output, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) == 0) {
                ::kill(child.pid, SIGKILL);
                r.timedOut = true;
            }
        }
        const ssize_t n = ::read(child.output, buf, sizeof buf);
        if (n <= 0) break;
        r.out.append(buf, static_cast<size_t>(n));
    }
    ::close(child.output);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    return r;
}

// Runs the game binary with `args` to the end, with nothing on its standard input.
inline ChildResult runRevline(const std::vector<std::string>& args, const std::string& home,
                              const ChildOptions& options = {}) {
    RunningRevline child = startRevline(args, home, options);
    return finish(child, options.timeLimit);
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

}  // namespace revline::hardening
