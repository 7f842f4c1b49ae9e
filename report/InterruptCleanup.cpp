#include "report/InterruptCleanup.h"

#include <map>
#include <mutex>
#include <system_error>
#include <utility>

namespace rokal {

namespace fs = std::filesystem;

namespace {

constexpr int kFolderRemovalTries = 3;

struct Listed {
    fs::path path;
    InterruptRemoval::Kind kind;
};

// Never destroyed: a signal may come while the program's statics are destroyed.
struct TemporaryList {
    std::mutex mutex;
    std::map<std::uint64_t, Listed> paths;
    std::uint64_t nextId = 1;
};

TemporaryList& List() {
    static TemporaryList* list = new TemporaryList();
    return *list;
}

void Remove(const Listed& listed) {
    std::error_code ignored;
    if (listed.kind == InterruptRemoval::Kind::File) {
        fs::remove(listed.path, ignored);
        return;
    }
    // Another thread may still be writing into the folder; try again.
    for (int i = 0; i < kFolderRemovalTries && fs::exists(listed.path, ignored); ++i) {
        fs::remove_all(listed.path, ignored);
    }
}

}  // namespace

bool InterruptRemoval::Create(const fs::path& path, Kind kind,
                              const std::function<bool()>& create) {
    Release();
    TemporaryList& list = List();
    const std::lock_guard<std::mutex> lock(list.mutex);
    if (!create()) {
        return false;
    }
    id_ = list.nextId++;
    list.paths.emplace(id_, Listed{path, kind});
    return true;
}

void InterruptRemoval::Release() {
    if (id_ == 0) {
        return;
    }
    TemporaryList& list = List();
    const std::lock_guard<std::mutex> lock(list.mutex);
    list.paths.erase(std::exchange(id_, 0));
}

void RemoveListedTemporaries() {
    TemporaryList& list = List();
    list.mutex.lock();  // kept: the program ends with the list as it is now
    for (const auto& [id, listed] : list.paths) {
        Remove(listed);
    }
}

}  // namespace rokal
