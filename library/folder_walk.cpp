#include "library/folder_walk.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace mubo {

namespace {

// The same joining as joinPath, in place.
void appendName(std::string& path, const std::string& name)
{
    if (path.empty() || !isSeparator(path.back())) path += kSeparator;
    path += name;
}

// What both walks tell their caller, and the tally they return.
class Report {
public:
    Report(const std::function<void(const std::string&)>& onFolder,
           const std::function<bool(const std::string&)>& onMp3)
        : onFolder_(onFolder), onMp3_(onMp3)
    {
    }

    void unreadable() { ++result_.unreadableFolders; }

    // False when the caller wants no more songs.
    bool folderRead(const std::string& folder, const std::vector<std::string>& files,
                    const std::vector<std::string>& leftOut)
    {
        ++result_.foldersRead;
        onFolder_(folder);
        for (const std::string& name : leftOut) {
            result_.leftOut.push_back(folder);
            appendName(result_.leftOut.back(), name);
        }
        for (const std::string& name : files) {
            if (!isMp3Name(name)) continue;
            file_ = folder;
            appendName(file_, name);
            if (!onMp3_(file_)) {
                result_.stopped = true;
                return false;
            }
        }
        return true;
    }

    const WalkResult& result() const { return result_; }

private:
    const std::function<void(const std::string&)>& onFolder_;
    const std::function<bool(const std::string&)>& onMp3_;
    std::string file_;
    WalkResult result_;
};

class Walker {
public:
    Walker(FileSystem& fs, int maxDepth, Report& report)
        : fs_(fs), maxDepth_(maxDepth), report_(report), levels_(static_cast<std::size_t>(maxDepth) + 1)
    {
    }

    void run(const std::string& root)
    {
        folder_ = root;
        walk(0);
    }

private:
    // folder_ holds the path of the folder of this level; false ends the walk.
    bool walk(int level)
    {
        // Each level keeps its lists, so their storage is reused from folder to folder.
        FolderEntries& entries = levels_[static_cast<std::size_t>(level)];
        if (!fs_.readFolder(folder_, entries)) {
            report_.unreadable();
            return true;
        }
        if (!report_.folderRead(folder_, entries.files, entries.leftOut)) return false;
        if (level == maxDepth_) return true;
        const std::size_t length = folder_.size();
        for (const std::string& name : entries.folders) {
            appendName(folder_, name);
            const bool goOn = walk(level + 1);
            folder_.resize(length);
            if (!goOn) return false;
        }
        return true;
    }

    FileSystem& fs_;
    const int maxDepth_;
    Report& report_;
    std::vector<FolderEntries> levels_;
    std::string folder_;
};

// A folder the walk will come to. Whoever lists it first, the walk or a
// reader, also makes the listings of its sub-folders, so that readers run
// ahead down the tree without waiting for the walk.
struct Listing {
    enum State : int { Queued, Reading, Done };

    Listing(std::string p, int l) : path(std::move(p)), level(l) {}

    const std::string path;
    const int level;
    std::atomic<int> state{Queued};
    // Written by whoever listed the folder, read by the walk once Done.
    bool readable = false;
    std::vector<std::string> files;
    std::vector<std::string> leftOut;
    std::vector<std::shared_ptr<Listing>> children;
};

// Reader threads that list queued folders, latest queued first: those lie
// deepest on the path being walked. Listings read ahead and not yet walked
// are capped, so that memory stays small on any tree.
class ReadAhead {
public:
    ReadAhead(FileSystem& fs, int maxDepth, unsigned readers) : fs_(fs), maxDepth_(maxDepth)
    {
        for (unsigned i = 0; i < readers; ++i) threads_.emplace_back([this] { readQueued(); });
    }
    ~ReadAhead()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        work_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Returns once the folder is listed; lists it here if no reader has begun it.
    void await(Listing& listing)
    {
        int expected = Listing::Queued;
        if (listing.state.compare_exchange_strong(expected, Listing::Reading)) {
            list(listing);
            return;
        }
        // While a reader lists it, help with the folders queued next
        // rather than sleep: a wake-up costs more than a small folder.
        while (listing.state.load(std::memory_order_acquire) != Listing::Done)
            if (!readOneQueued()) awaitDone(listing);
        bool wake;
        {
            std::lock_guard lock(mutex_);
            wake = waiting_-- == kMaxWaiting;
        }
        if (wake) work_.notify_one();
    }

private:
    static constexpr std::size_t kMaxWaiting = 4096;

    void list(Listing& listing)
    {
        FolderEntries entries;
        listing.readable = fs_.readFolder(listing.path, entries);
        listing.files = std::move(entries.files);
        listing.leftOut = std::move(entries.leftOut);
        if (listing.readable && listing.level < maxDepth_) {
            listing.children.reserve(entries.folders.size());
            for (const std::string& name : entries.folders) {
                std::string path = listing.path;
                appendName(path, name);
                listing.children.push_back(std::make_shared<Listing>(std::move(path), listing.level + 1));
            }
            queue(listing.children);
        }
    }

    void queue(const std::vector<std::shared_ptr<Listing>>& children)
    {
        if (children.empty()) return;
        bool wake;
        {
            std::lock_guard lock(mutex_);
            stack_.insert(stack_.end(), children.rbegin(), children.rend());
            wake = idle_ > 0;
        }
        if (wake) work_.notify_one();
    }

    // Lists the folder queued last if there is room for one more; false when not.
    bool readOneQueued()
    {
        std::shared_ptr<Listing> next;
        {
            std::lock_guard lock(mutex_);
            if (!claimQueued(next)) return false;
        }
        finish(*next);
        return true;
    }

    // Takes a queued folder no one has begun, counting it as waiting. Under the lock.
    bool claimQueued(std::shared_ptr<Listing>& next)
    {
        while (!stack_.empty() && waiting_ < kMaxWaiting) {
            next = std::move(stack_.back());
            stack_.pop_back();
            int expected = Listing::Queued;
            if (next->state.compare_exchange_strong(expected, Listing::Reading)) {
                ++waiting_;
                return true;
            }
        }
        return false;
    }

    void finish(Listing& listing)
    {
        list(listing);
        {
            std::lock_guard lock(doneMutex_);
            listing.state.store(Listing::Done, std::memory_order_release);
        }
        done_.notify_all();
    }

    // A condition variable rather than std::atomic::wait, whose wake-ups
    // some platforms' runtimes lose.
    void awaitDone(const Listing& listing)
    {
        std::unique_lock lock(doneMutex_);
        done_.wait(lock, [&] { return listing.state.load(std::memory_order_acquire) == Listing::Done; });
    }

    void readQueued()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            work_.wait(lock, [&] { return stopping_ || (!stack_.empty() && waiting_ < kMaxWaiting); });
            --idle_;
            if (stopping_) return;
            std::shared_ptr<Listing> next;
            if (!claimQueued(next)) continue;
            // More work than this reader can take: let another one help.
            const bool more = !stack_.empty() && idle_ > 0;
            lock.unlock();
            if (more) work_.notify_one();
            finish(*next);
            lock.lock();
        }
    }

    FileSystem& fs_;
    const int maxDepth_;
    std::mutex mutex_;
    std::condition_variable work_;
    std::mutex doneMutex_; // orders a finished listing before the walk's wait for it
    std::condition_variable done_;
    std::vector<std::shared_ptr<Listing>> stack_;
    std::size_t waiting_ = 0; // taken by readers, not yet walked
    std::size_t idle_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

class ParallelWalker {
public:
    ParallelWalker(FileSystem& fs, int maxDepth, unsigned readers, Report& report)
        : report_(report), ahead_(fs, maxDepth, readers)
    {
    }

    void run(const std::string& root)
    {
        Listing top(root, 0);
        walk(top);
    }

private:
    bool walk(Listing& folder)
    {
        ahead_.await(folder);
        if (!folder.readable) {
            report_.unreadable();
            return true;
        }
        if (!report_.folderRead(folder.path, folder.files, folder.leftOut)) return false;
        const std::vector<std::shared_ptr<Listing>> children = std::move(folder.children);
        folder.files = {};
        folder.leftOut = {};
        for (const auto& child : children)
            if (!walk(*child)) return false;
        return true;
    }

    Report& report_;
    ReadAhead ahead_;
};

} // namespace

bool isMp3Name(std::string_view name)
{
    if (name.size() < 3) return false;
    std::string_view last = name.substr(name.size() - 3);
    return last == "mp3" || last == "Mp3" || last == "MP3";
}

WalkResult walkFolders(FileSystem& fs, const std::string& root, int maxDepth,
                       const std::function<void(const std::string& folder)>& onFolder,
                       const std::function<bool(const std::string& path)>& onMp3)
{
    Report report(onFolder, onMp3);
    if (maxDepth >= 0) Walker(fs, maxDepth, report).run(root);
    return report.result();
}

WalkResult walkFoldersInParallel(FileSystem& fs, const std::string& root, int maxDepth, unsigned readers,
                                 const std::function<void(const std::string& folder)>& onFolder,
                                 const std::function<bool(const std::string& path)>& onMp3)
{
    if (readers == 0) return walkFolders(fs, root, maxDepth, onFolder, onMp3);
    Report report(onFolder, onMp3);
    if (maxDepth >= 0) ParallelWalker(fs, maxDepth, readers, report).run(root);
    return report.result();
}

} // namespace mubo
