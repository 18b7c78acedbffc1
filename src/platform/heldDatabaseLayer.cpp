#include "platform/heldDatabaseLayer.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace plat {

namespace {

// One connection's layer. It stays registered under a name of its own while
// the connection lives: SQLite finds a connection's layer again by its name
// (the temporary database VACUUM attaches).
struct Layer {
    sqlite3_vfs vfs{};
    std::string name;
    sqlite3_vfs* below = nullptr;
    HeldFolder folder;
    // The folder's path on disk, ending in "/".
    std::string above;
    // The opener and every file open through the layer.
    std::atomic<int> users{1};
};

Layer* LayerOf(sqlite3_vfs* vfs) {
    return static_cast<Layer*>(vfs->pAppData);
}

sqlite3_vfs* Below(sqlite3_vfs* vfs) {
    return LayerOf(vfs)->below;
}

void Release(Layer* layer) {
    if (layer->users.fetch_sub(1) == 1) {
        sqlite3_vfs_unregister(&layer->vfs);
        delete layer;
    }
}

// The folders layers held, by their paths on disk at the open (ending in
// "/"). SQLite names the shared-memory file of a database by the path of
// the connection that opened it first, and removes it by that name as the
// last connection closes, which may be one opened after the folder was
// renamed.
struct KnownFolders {
    std::mutex lock;
    std::map<std::string, FolderId> ids;
};

KnownFolders& Known() {
    static KnownFolders* const known = new KnownFolders;
    return *known;
}

// The layer whose connection SQLite's unix layer works for on this thread.
thread_local const Layer* t_acting = nullptr;

class Acting {
  public:
    explicit Acting(const Layer* layer) : previous_(std::exchange(t_acting, layer)) {}
    ~Acting() { t_acting = previous_; }
    Acting(const Acting&) = delete;
    Acting& operator=(const Acting&) = delete;

  private:
    const Layer* previous_;
};

// The name in the layer's folder of a path SQLite names; null for a path
// elsewhere.
const char* NameIn(const Layer& layer, const char* path) {
    if (std::strncmp(path, layer.above.c_str(), layer.above.size()) != 0) {
        return nullptr;
    }
    const char* name = path + layer.above.size();
    const std::string_view rest = name;
    return rest.empty() || rest == "." || rest == ".." || rest.find('/') != std::string_view::npos
               ? nullptr
               : name;
}

// The same for the layer acting on this thread; null when none acts.
const char* ActingName(const char* path) {
    return t_acting != nullptr ? NameIn(*t_acting, path) : nullptr;
}

int ActingFolder() {
    return t_acting->folder.HeldDescriptor();
}

// The name in the acting layer's folder of a path in a folder another
// layer knew by that path, when that folder is the acting layer's (renamed
// since); null for any other.
const char* ActingNameUnderEarlierPath(const char* path) {
    const char* slash = std::strrchr(path, '/');
    const std::string_view name = slash != nullptr ? slash + 1 : "";
    if (name.empty() || name == "." || name == "..") {
        return nullptr;
    }
    std::optional<FolderId> was;
    {
        KnownFolders& known = Known();
        const std::lock_guard<std::mutex> held(known.lock);
        const auto found = known.ids.find(std::string(path, slash + 1));
        if (found != known.ids.end()) {
            was = found->second;
        }
    }
    struct stat info {};
    if (!was || fstat(ActingFolder(), &info) != 0 ||
        *was != FolderId{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)}) {
        return nullptr;
    }
    return slash + 1;
}

// The file a main database's open took, whatever its name holds later.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool taken = false;
    // Taken on the descriptor opened, not by the name.
    bool opened = false;
};

// The identity of the main database file being opened on this thread. The
// unix layer opens it (OpenAsHeld), or takes again a descriptor it keeps
// open for the file that bears the name now (looked up by StatAsHeld).
thread_local Identity* t_taking = nullptr;

// What the descriptor opened shows wins over what the name showed before.
void Take(const struct stat& info, bool opened) {
    if (t_taking != nullptr && !t_taking->opened) {
        *t_taking = {info.st_dev, info.st_ino, true, opened};
    }
}

bool SameFile(const Identity& one, const Identity& other) {
    return one.taken && other.taken && one.device == other.device && one.inode == other.inode;
}

// A file of the layer: the file below, the layer whose folder its work acts
// in (none for a temporary file, which lies in the temporary folder), and
// for a main database the file it opened.
struct File {
    sqlite3_file base;
    Layer* layer;
    const Layer* acting;
    sqlite3_file* inner;
    Identity identity;
};

File* FileOf(sqlite3_file* file) {
    return reinterpret_cast<File*>(file);
}

template <typename Method>
struct Forward;

template <typename Result, typename... Args>
struct Forward<Result (*)(sqlite3_file*, Args...)> {
    template <Result (*sqlite3_io_methods::*Slot)(sqlite3_file*, Args...)>
    static Result Call(sqlite3_file* file, Args... args) {
        const File* wrapped = FileOf(file);
        const Acting acting(wrapped->acting);
        return (wrapped->inner->pMethods->*Slot)(wrapped->inner, args...);
    }
};

// The layer's method forwards to the one below; none where below has none,
// which SQLite reads as the feature missing (shared memory, mapping).
template <auto Slot>
void Wrap(sqlite3_io_methods* outer, const sqlite3_io_methods& inner) {
    using Method = std::remove_cvref_t<decltype(inner.*Slot)>;
    outer->*Slot = inner.*Slot != nullptr ? &Forward<Method>::template Call<Slot> : nullptr;
}

int Close(sqlite3_file* file) {
    File* wrapped = FileOf(file);
    int rc = SQLITE_OK;
    {
        const Acting acting(wrapped->acting);
        rc = wrapped->inner->pMethods->xClose(wrapped->inner);
    }
    const int error = errno;
    sqlite3_free(wrapped->inner);
    Release(wrapped->layer);
    errno = error;
    return rc;
}

// The methods of the layer's files over those of the files below: one set
// for each set below, made at its first use. They outlive every connection,
// also one a static object closes as the program ends.
const sqlite3_io_methods* MethodsOver(const sqlite3_io_methods* inner) {
    struct Sets {
        std::mutex lock;
        std::map<const sqlite3_io_methods*, sqlite3_io_methods> made;
    };
    static Sets* const sets = new Sets;
    const std::lock_guard<std::mutex> held(sets->lock);
    auto [at, fresh] = sets->made.try_emplace(inner);
    sqlite3_io_methods& outer = at->second;
    if (!fresh) {
        return &outer;
    }
    using M = sqlite3_io_methods;
    outer.iVersion = inner->iVersion;
    outer.xClose = Close;
    Wrap<&M::xRead>(&outer, *inner);
    Wrap<&M::xWrite>(&outer, *inner);
    Wrap<&M::xTruncate>(&outer, *inner);
    Wrap<&M::xSync>(&outer, *inner);
    Wrap<&M::xFileSize>(&outer, *inner);
    Wrap<&M::xLock>(&outer, *inner);
    Wrap<&M::xUnlock>(&outer, *inner);
    Wrap<&M::xCheckReservedLock>(&outer, *inner);
    Wrap<&M::xFileControl>(&outer, *inner);
    Wrap<&M::xSectorSize>(&outer, *inner);
    Wrap<&M::xDeviceCharacteristics>(&outer, *inner);
    if (inner->iVersion >= 2) {
        Wrap<&M::xShmMap>(&outer, *inner);
        Wrap<&M::xShmLock>(&outer, *inner);
        Wrap<&M::xShmBarrier>(&outer, *inner);
        Wrap<&M::xShmUnmap>(&outer, *inner);
    }
    if (inner->iVersion >= 3) {
        Wrap<&M::xFetch>(&outer, *inner);
        Wrap<&M::xUnfetch>(&outer, *inner);
    }
    return &outer;
}

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    Layer* layer = LayerOf(vfs);
    File* wrapped = FileOf(file);
    wrapped->base.pMethods = nullptr;
    // A named file is one of the folder's, never one a journal names
    // elsewhere.
    if (name != nullptr && NameIn(*layer, name) == nullptr) {
        return SQLITE_CANTOPEN;
    }
    sqlite3_vfs* below = layer->below;
    auto* inner = static_cast<sqlite3_file*>(sqlite3_malloc(below->szOsFile));
    if (inner == nullptr) {
        return SQLITE_NOMEM;
    }
    std::memset(inner, 0, static_cast<size_t>(below->szOsFile));
    const Layer* acting = name != nullptr ? layer : nullptr;
    Identity identity;
    int rc = SQLITE_OK;
    {
        const Acting scope(acting);
        t_taking = (flags & SQLITE_OPEN_MAIN_DB) != 0 ? &identity : nullptr;
        rc = below->xOpen(below, name, inner, flags, outFlags);
        t_taking = nullptr;
    }
    if (inner->pMethods == nullptr) {
        const int error = errno;
        sqlite3_free(inner);
        errno = error;
        return rc;
    }
    layer->users.fetch_add(1);
    wrapped->layer = layer;
    wrapped->acting = acting;
    wrapped->inner = inner;
    wrapped->identity = identity;
    wrapped->base.pMethods = MethodsOver(inner->pMethods);
    return rc;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncFolder) {
    const Layer* layer = LayerOf(vfs);
    if (NameIn(*layer, name) == nullptr) {
        return SQLITE_IOERR_DELETE;
    }
    const Acting acting(layer);
    return layer->below->xDelete(layer->below, name, syncFolder);
}

int Access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
    const Layer* layer = LayerOf(vfs);
    if (NameIn(*layer, name) == nullptr) {
        *result = 0;
        return SQLITE_OK;
    }
    const Acting acting(layer);
    return layer->below->xAccess(layer->below, name, flags, result);
}

// The path SQLite is handed names the file in the held folder with no link
// on the way; only the file's own place is looked at, in the held folder.
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    const Layer* layer = LayerOf(vfs);
    const char* entry = NameIn(*layer, name);
    const size_t length = std::strlen(name);
    if (entry == nullptr || length >= static_cast<size_t>(size)) {
        return SQLITE_CANTOPEN;
    }
    std::memcpy(out, name, length + 1);
    struct stat info {};
    if (fstatat(layer->folder.HeldDescriptor(), entry, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? SQLITE_OK : SQLITE_CANTOPEN;
    }
    // SQLite refuses a link in the file's place (SQLITE_OPEN_NOFOLLOW) on
    // this answer.
    return S_ISLNK(info.st_mode) ? SQLITE_OK_SYMLINK : SQLITE_OK;
}

void FillLayer(Layer* layer) {
    sqlite3_vfs& vfs = layer->vfs;
    sqlite3_vfs* below = layer->below;
    vfs.iVersion = below->iVersion >= 2 ? 2 : 1;
    vfs.szOsFile = static_cast<int>(sizeof(File));
    vfs.mxPathname = below->mxPathname;
    vfs.zName = layer->name.c_str();
    vfs.pAppData = layer;
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xDlOpen = [](sqlite3_vfs* self, const char* file) {
        return Below(self)->xDlOpen(Below(self), file);
    };
    vfs.xDlError = [](sqlite3_vfs* self, int size, char* message) {
        Below(self)->xDlError(Below(self), size, message);
    };
    vfs.xDlSym = [](sqlite3_vfs* self, void* library, const char* symbol) {
        return Below(self)->xDlSym(Below(self), library, symbol);
    };
    vfs.xDlClose = [](sqlite3_vfs* self, void* library) {
        Below(self)->xDlClose(Below(self), library);
    };
    vfs.xRandomness = [](sqlite3_vfs* self, int size, char* bytes) {
        return Below(self)->xRandomness(Below(self), size, bytes);
    };
    vfs.xSleep = [](sqlite3_vfs* self, int microseconds) {
        return Below(self)->xSleep(Below(self), microseconds);
    };
    vfs.xCurrentTime = [](sqlite3_vfs* self, double* now) {
        return Below(self)->xCurrentTime(Below(self), now);
    };
    vfs.xGetLastError = [](sqlite3_vfs* self, int size, char* message) {
        return Below(self)->xGetLastError(Below(self), size, message);
    };
    vfs.xCurrentTimeInt64 = [](sqlite3_vfs* self, sqlite3_int64* now) {
        return Below(self)->xCurrentTimeInt64(Below(self), now);
    };
}

// The unix layer's own calls, replaced by the ones below.
sqlite3_syscall_ptr s_stat = nullptr;
sqlite3_syscall_ptr s_access = nullptr;
sqlite3_syscall_ptr s_unlink = nullptr;
sqlite3_syscall_ptr s_openDirectory = nullptr;

int StatAsHeld(const char* path, struct stat* info) {
    if (const char* name = ActingName(path)) {
        const int rc = fstatat(ActingFolder(), name, info, AT_SYMLINK_NOFOLLOW);
        if (rc == 0) {
            Take(*info, false);
        }
        return rc;
    }
    return reinterpret_cast<int (*)(const char*, struct stat*)>(s_stat)(path, info);
}

int AccessAsHeld(const char* path, int mode) {
    if (const char* name = ActingName(path)) {
        return faccessat(ActingFolder(), name, mode, AT_SYMLINK_NOFOLLOW);
    }
    return reinterpret_cast<int (*)(const char*, int)>(s_access)(path, mode);
}

int UnlinkAsHeld(const char* path) {
    if (t_acting == nullptr) {
        return reinterpret_cast<int (*)(const char*)>(s_unlink)(path);
    }
    const char* name = ActingName(path);
    if (name == nullptr) {
        name = ActingNameUnderEarlierPath(path);
    }
    if (name != nullptr) {
        return unlinkat(ActingFolder(), name, 0);
    }
    errno = EACCES;
    return -1;
}

// The folder of a file, opened to sync it after a journal was made or
// removed.
int OpenFolderAsHeld(const char* file, int* fd) {
    if (ActingName(file) != nullptr) {
        *fd = fcntl(ActingFolder(), F_DUPFD_CLOEXEC, 3);
        return *fd >= 0 ? SQLITE_OK : SQLITE_CANTOPEN;
    }
    return reinterpret_cast<int (*)(const char*, int*)>(s_openDirectory)(file, fd);
}

void HoldDatabaseFolders() {
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_vfs* unix = sqlite3_vfs_find("unix");
        const auto replace = [unix](const char* call, sqlite3_syscall_ptr* own,
                                    sqlite3_syscall_ptr held) {
            *own = unix->xGetSystemCall(unix, call);
            unix->xSetSystemCall(unix, call, held);
        };
        replace("stat", &s_stat, reinterpret_cast<sqlite3_syscall_ptr>(StatAsHeld));
        replace("access", &s_access, reinterpret_cast<sqlite3_syscall_ptr>(AccessAsHeld));
        replace("unlink", &s_unlink, reinterpret_cast<sqlite3_syscall_ptr>(UnlinkAsHeld));
        replace("openDirectory", &s_openDirectory,
                reinterpret_cast<sqlite3_syscall_ptr>(OpenFolderAsHeld));
    });
}

// The layer's file the connection has open as "main", or null for a
// connection this layer did not open.
const File* MainFileOf(sqlite3* connection) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(connection, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        file == nullptr || file->pMethods == nullptr || file->pMethods->xClose != Close) {
        return nullptr;
    }
    return FileOf(file);
}

}  // namespace

int OpenAsHeld(const char* path, int flags, mode_t mode) {
    if (t_acting == nullptr) {
        return open(path, flags, mode);
    }
    if (const char* name = ActingName(path)) {
        const int fd = openat(ActingFolder(), name, flags | O_NOFOLLOW, mode);
        if (fd >= 0 && t_taking != nullptr) {
            struct stat info {};
            if (fstat(fd, &info) != 0) {
                const int error = errno;
                close(fd);
                errno = error;
                return -1;
            }
            Take(info, true);
        }
        return fd;
    }
    if ((flags & O_CREAT) != 0 || (flags & O_ACCMODE) != O_RDONLY) {
        errno = EACCES;
        return -1;
    }
    return open(path, flags, mode);
}

int OpenInHeldFolder(HeldFolder folder, const std::string& above, const std::string& opened,
                     int flags, sqlite3** db) {
    *db = nullptr;
    HoldDatabaseFolders();
    static std::atomic<unsigned long> layers{0};
    auto layer = std::make_unique<Layer>();
    layer->name = "tolvane-held-" + std::to_string(++layers);
    layer->below = sqlite3_vfs_find(nullptr);
    layer->folder = std::move(folder);
    layer->above = above.ends_with('/') ? above : above + "/";
    FillLayer(layer.get());
    struct stat info {};
    if (fstat(layer->folder.HeldDescriptor(), &info) != 0) {
        return SQLITE_CANTOPEN;
    }
    {
        KnownFolders& known = Known();
        const std::lock_guard<std::mutex> held(known.lock);
        known.ids[layer->above] = {static_cast<uint64_t>(info.st_dev),
                                   static_cast<uint64_t>(info.st_ino)};
    }
    if (const int rc = sqlite3_vfs_register(&layer->vfs, 0); rc != SQLITE_OK) {
        return rc;
    }
    Layer* opener = layer.release();
    const int rc = sqlite3_open_v2(opened.c_str(), db, flags, opener->name.c_str());
    Release(opener);
    return rc;
}

int OpenBesideInHeldFolder(sqlite3* db, int flags, sqlite3** beside) {
    *beside = nullptr;
    const File* first = MainFileOf(db);
    if (first == nullptr) {
        return SQLITE_MISUSE;
    }
    HeldFolder folder;
    if (first->layer->folder.Duplicate(&folder) != 0) {
        return SQLITE_CANTOPEN;
    }
    const int rc = OpenInHeldFolder(std::move(folder), first->layer->above,
                                    sqlite3_db_filename(db, "main"), flags, beside);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(*beside);
        *beside = nullptr;
        return rc;
    }
    const File* second = MainFileOf(*beside);
    if (second == nullptr || !SameFile(first->identity, second->identity)) {
        sqlite3_close_v2(*beside);
        *beside = nullptr;
        return SQLITE_CANTOPEN;
    }
    return SQLITE_OK;
}

bool OpensFileAt(sqlite3* db, int fd) {
    const File* file = MainFileOf(db);
    struct stat info {};
    return file != nullptr && fstat(fd, &info) == 0 &&
           SameFile(file->identity, {info.st_dev, info.st_ino, true, true});
}

}  // namespace plat
