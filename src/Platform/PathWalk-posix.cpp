#include "Platform/PathWalk-posix.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <vector>

namespace Platform::PathWalk {
namespace {

// As many links as the kernel follows in one lookup before it gives up
// with ELOOP.
constexpr int MAX_LINKS = 40;

// Every entry is opened as a mere reference to itself: nothing is followed
// or read, and a link is opened as the link.
Descriptor openEntry(int directory, const std::string& name) {
    return Descriptor(::openat(directory, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
}

Descriptor duplicate(const Descriptor& fd) {
    return Descriptor(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0));
}

// The rule for a link found in `directory`: in a sticky, world-writable
// one, only our own links and those of the directory's owner count.
bool mayFollow(int directory, const struct stat& link) {
    struct stat holder {};
    if (::fstat(directory, &holder) != 0)
        return false;
    constexpr mode_t SHARED = S_ISVTX | S_IWOTH;
    if ((holder.st_mode & SHARED) != SHARED)
        return true;
    return link.st_uid == ::geteuid() || link.st_uid == holder.st_uid;
}

// The text of the link open as `link`; empty after a failure (the text of
// a link is never empty). Some file systems report no size for a link.
std::string linkText(int link, const struct stat& status) {
    std::size_t size = status.st_size > 0 ? static_cast<std::size_t>(status.st_size) + 1 : PATH_MAX;
    std::string text(size, '\0');
    for (;;) {
        ssize_t n = ::readlinkat(link, "", text.data(), text.size());
        if (n < 0)
            return {};
        if (static_cast<std::size_t>(n) < text.size()) {
            text.resize(static_cast<std::size_t>(n));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

// A walk in progress: the directory reached so far and the parts of the
// path still to take.
class Walk {
  public:
    // False for an empty path, which names nothing.
    bool start(std::string_view path) {
        if (path.empty())
            return false;
        if (path.front() != '/')
            directory_ = Descriptor(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
        return splice(path);
    }

    bool atLastPart() const { return parts_.size() == 1; }
    const std::string& nextPart() const { return parts_.back(); }
    Descriptor& directory() { return directory_; }

    // Takes parts while more than `keep` remain, each a directory or a link
    // that leads to one.
    Status takeParts(std::size_t keep, bool create) {
        while (parts_.size() > keep) {
            Status taken = stepInto(create);
            if (taken != Status::Reached)
                return taken;
        }
        return Status::Reached;
    }

    // Puts the text of the link open as `link` (found in the directory
    // reached) in place of the next part.
    Status follow(int link, const struct stat& status) {
        if (!mayFollow(directory_.get(), status))
            return Status::Forbidden;
        std::string text = linkText(link, status);
        if (--linksLeft_ < 0 || text.empty())
            return Status::Failed;
        parts_.pop_back();
        return splice(text) ? Status::Reached : Status::Failed;
    }

  private:
    // Puts the parts of `path` before those still to take; an absolute path
    // starts again at the root. A trailing "/" asks for a directory, as the
    // part "." does.
    bool splice(std::string_view path) {
        if (!path.empty() && path.front() == '/')
            directory_ = Descriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!path.empty() && path.back() == '/')
            parts_.emplace_back(".");
        while (!path.empty()) {
            std::size_t slash = path.rfind('/');
            std::string_view part = slash == std::string_view::npos ? path : path.substr(slash + 1);
            if (!part.empty())
                parts_.emplace_back(part);
            path = path.substr(0, slash == std::string_view::npos ? 0 : slash);
        }
        return directory_.valid();
    }

    Status stepInto(bool create) {
        const std::string& name = nextPart();
        Descriptor next = openEntry(directory_.get(), name);
        if (!next.valid() && errno == ENOENT && create &&
            (::mkdirat(directory_.get(), name.c_str(), 0777) == 0 || errno == EEXIST))
            next = openEntry(directory_.get(), name);
        struct stat status {};
        if (!next.valid() || ::fstat(next.get(), &status) != 0)
            return Status::Failed;
        if (S_ISLNK(status.st_mode))
            return follow(next.get(), status);
        if (!S_ISDIR(status.st_mode))
            return Status::Failed;
        directory_ = std::move(next);
        parts_.pop_back();
        return Status::Reached;
    }

    Descriptor directory_;
    std::vector<std::string> parts_;  // the next part last
    int linksLeft_ = MAX_LINKS;
};

// Opens the last part of the walk and follows it while it is a link.
Status endOfLinks(Walk& walk, Entry& reached) {
    Entry firstLink;  // what a chain of links that leads nowhere leaves to replace
    for (;;) {
        struct stat status {};
        Descriptor last = openEntry(walk.directory().get(), walk.nextPart());
        bool seen = last.valid() && ::fstat(last.get(), &status) == 0;
        if (!seen) {
            if (firstLink.directory.valid()) {
                reached = std::move(firstLink);
                return Status::Reached;
            }
            if (errno != ENOENT)
                return Status::Failed;
            reached = {std::move(walk.directory()), walk.nextPart(), {}};  // nothing there yet
            return Status::Reached;
        }
        if (!S_ISLNK(status.st_mode)) {
            reached = {std::move(walk.directory()), walk.nextPart(), status};
            return Status::Reached;
        }
        if (!firstLink.directory.valid()) {
            firstLink.directory = duplicate(walk.directory());
            firstLink.name = walk.nextPart();
            if (!firstLink.directory.valid())
                return Status::Failed;
        }
        Status followed = walk.follow(last.get(), status);
        if (followed == Status::Reached)
            followed = walk.takeParts(1, false);
        if (followed == Status::Forbidden)
            return followed;
        if (followed == Status::Failed) {
            reached = std::move(firstLink);
            return Status::Reached;
        }
    }
}

}  // namespace

Status directory(std::string_view path, bool create, Descriptor& reached) {
    Walk walk;
    if (!walk.start(path))
        return Status::Failed;
    Status walked = walk.takeParts(0, create);
    if (walked == Status::Reached)
        reached = std::move(walk.directory());
    return walked;
}

Status entry(std::string_view path, Entry& reached) {
    Walk walk;
    if (!walk.start(path))
        return Status::Failed;
    Status walked = walk.takeParts(1, false);
    return walked == Status::Reached ? endOfLinks(walk, reached) : walked;
}

}  // namespace Platform::PathWalk
