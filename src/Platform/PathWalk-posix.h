#pragma once
// The walk along a path that writing takes on POSIX: one entry at a time,
// each directory held open, links followed as the kernel follows them. Two
// things differ from a plain system call on the path:
// - A link in a sticky, world-writable directory (/tmp) may have been put
//   there by anyone, so it is followed only when we or the directory's
//   owner made it. The kernel has that rule too (fs.protected_symlinks),
//   but only where the machine enables it, and never for links that a
//   program resolves itself.
// - Every check is made on what the next step then uses, through the open
//   directory, so nothing can be swapped in between.

#include "Platform/Descriptor-posix.h"

#include <string>
#include <string_view>
#include <sys/stat.h>

namespace Platform::PathWalk {

enum class Status {
    Reached,
    Forbidden,  // a link that the rule above refuses to follow
    Failed,     // anything else: a part missing or not a directory, access denied, a loop
};

// The last entry of a path: the directory that holds it, open, the entry's
// name in it, and what is there (links not followed); a zero st_mode says
// that nothing is there.
struct Entry {
    Descriptor directory;
    std::string name;
    struct stat status {};
};

// The directory `path` names, every part of it a directory or a link to
// one. With `create`, a missing directory is made on the way (as mkdir -p
// does, with the usual mode).
Status directory(std::string_view path, bool create, Descriptor& reached);

// The entry `path` names, with any links at its end followed to the entry
// they lead to. A link there that leads nowhere (a missing target, a loop)
// is the entry itself, with a zero st_mode: a write replaces it.
Status entry(std::string_view path, Entry& reached);

}  // namespace Platform::PathWalk
