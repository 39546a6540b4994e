#include "library/folder_walk.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace mubo {

namespace {

// The same joining as joinPath, in place.
void appendName(std::string& path, std::string_view name)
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

    // Before the folder's songs.
    void folderRead(const std::string& folder, const std::vector<std::string>& leftOut)
    {
        ++result_.foldersRead;
        onFolder_(folder);
        for (const std::string& name : leftOut) {
            result_.leftOut.push_back(folder);
            appendName(result_.leftOut.back(), name);
        }
    }

    // False when the caller wants no more songs.
    bool song(const std::string& folder, std::string_view name)
    {
        file_ = folder;
        appendName(file_, name);
        if (onMp3_(file_)) return true;
        result_.stopped = true;
        return false;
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
        report_.folderRead(folder_, entries.leftOut);
        for (const std::string& name : entries.files)
            if (isMp3Name(name) && !report_.song(folder_, name)) return false;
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

// Takes the mutex, trying a little while before sleeping on it: the
// read-ahead holds it only to push or pop a few folders, and a sleep and a
// wake-up cost far more than that.
std::unique_lock<std::mutex> lockBriefly(std::mutex& mutex)
{
    constexpr int kTries = 200;
    for (int i = 0; i < kTries; ++i) {
        if (mutex.try_lock()) return std::unique_lock(mutex, std::adopt_lock);
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    return std::unique_lock(mutex);
}

struct SubFolders;

// A folder the walk will come to. Whoever lists it first, the walk or a
// reader, also makes the listings of its sub-folders, so that readers run
// ahead down the tree without waiting for the walk.
struct Listing {
    enum State : int { Queued, Reading, Done };

    std::string_view path; // in the SubFolders it belongs to; the root's is the caller's
    int level = 0;
    std::atomic<int> state{Queued};
    // Written by whoever listed the folder, read by the walk once Done.
    bool readable = false;
    std::string songs; // the names of the folder's songs, each ended by a nul
    std::vector<std::string> leftOut;
    std::shared_ptr<SubFolders> children;
};

// The listings of one folder's sub-folders, made at one go with their paths:
// three allocations for all of them rather than two for each.
struct SubFolders {
    std::string paths;
    std::size_t count = 0;
    std::unique_ptr<Listing[]> listings;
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

    // Returns once the folder is listed; lists it here if no reader has begun
    // it. Called by the walk alone.
    void await(Listing& listing)
    {
        int expected = Listing::Queued;
        if (listing.state.compare_exchange_strong(expected, Listing::Reading)) {
            list(listing, scratch_);
            std::unique_lock lock = lockBriefly(mutex_);
            queue(listing);
            wakeAReaderIfIdle(lock);
            return;
        }
        // While a reader lists it, help with the folders queued next
        // rather than sleep: a wake-up costs more than a small folder.
        while (listing.state.load(std::memory_order_acquire) != Listing::Done)
            if (!readOneQueued()) awaitDone(listing);
        if (waiting_.fetch_sub(1) == kMostFoldersReadAhead) {
            // A reader held back by the limit may be about to sleep: it checks under the lock.
            { std::lock_guard lock(mutex_); }
            work_.notify_one();
        }
    }

private:
    // What each lister keeps from folder to folder, so that its storage is reused.
    struct Scratch {
        std::string path;
        FolderEntries entries;
    };

    // The listing keeps only what the walk needs. The sub-folders' listings
    // are made, to be queued by the caller.
    void list(Listing& listing, Scratch& scratch)
    {
        scratch.path.assign(listing.path);
        FolderEntries& entries = scratch.entries;
        listing.readable = fs_.readFolder(scratch.path, entries);
        if (!listing.readable) return;
        for (const std::string& name : entries.files)
            if (isMp3Name(name)) listing.songs.append(name.c_str(), name.size() + 1);
        listing.leftOut = entries.leftOut;
        if (listing.level == maxDepth_ || entries.folders.empty()) return;
        listing.children = makeSubFolders(scratch.path, entries.folders, listing.level + 1);
    }

    static std::shared_ptr<SubFolders> makeSubFolders(const std::string& folder,
                                                      const std::vector<std::string>& names, int level)
    {
        auto made = std::make_shared<SubFolders>();
        std::size_t most = 0;
        for (const std::string& name : names) most += folder.size() + 1 + name.size();
        made->paths.reserve(most); // never grown again: the listings keep views of it
        made->count = names.size();
        made->listings = std::make_unique<Listing[]>(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::size_t at = made->paths.size();
            made->paths += folder;
            appendName(made->paths, names[i]);
            made->listings[i].path = std::string_view(made->paths.data() + at, made->paths.size() - at);
            made->listings[i].level = level;
        }
        return made;
    }

    // Queues the sub-folders of a listed folder, the first on top. Under the lock.
    void queue(const Listing& listing)
    {
        if (!listing.children) return;
        for (std::size_t i = listing.children->count; i-- > 0;)
            stack_.emplace_back(listing.children, &listing.children->listings[i]);
    }

    // Ends a reader's listing: the walk may take it from here. Under the lock,
    // so that its sub-folders are queued and the next folder claimed at one go.
    void finish(Listing& listing)
    {
        queue(listing);
        listing.state.store(Listing::Done, std::memory_order_seq_cst);
        // Only the walk ever waits for a listing, and it says which one first.
        if (awaited_.load(std::memory_order_seq_cst) == &listing) {
            { std::lock_guard lock(doneMutex_); }
            done_.notify_one();
        }
    }

    // Lists the folder queued last if there is room for one more; false when not.
    bool readOneQueued()
    {
        std::shared_ptr<Listing> next;
        {
            std::unique_lock lock = lockBriefly(mutex_);
            if (!claimQueued(next)) return false;
        }
        list(*next, scratch_);
        std::unique_lock lock = lockBriefly(mutex_);
        finish(*next);
        wakeAReaderIfIdle(lock);
        return true;
    }

    // When more is queued than the readers at work take: unlocks first.
    void wakeAReaderIfIdle(std::unique_lock<std::mutex>& lock)
    {
        const bool wake = !stack_.empty() && idle_ > 0;
        lock.unlock();
        if (wake) work_.notify_one();
    }

    bool mayClaim() const { return !stack_.empty() && waiting_.load() < kMostFoldersReadAhead; }

    // Takes a queued folder no one has begun, counting it as waiting. Under the lock.
    bool claimQueued(std::shared_ptr<Listing>& next)
    {
        while (mayClaim()) {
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

    // A condition variable rather than std::atomic::wait, whose wake-ups
    // some platforms' runtimes lose.
    void awaitDone(Listing& listing)
    {
        std::unique_lock lock(doneMutex_);
        awaited_.store(&listing, std::memory_order_seq_cst);
        done_.wait(lock, [&] { return listing.state.load(std::memory_order_seq_cst) == Listing::Done; });
        awaited_.store(nullptr, std::memory_order_relaxed);
    }

    void readQueued()
    {
        Scratch scratch;
        std::shared_ptr<Listing> next;
        std::unique_lock lock = lockBriefly(mutex_);
        for (;;) {
            if (!claimQueued(next)) {
                ++idle_;
                work_.wait(lock, [&] { return stopping_ || mayClaim(); });
                --idle_;
                if (stopping_) return;
                continue;
            }
            wakeAReaderIfIdle(lock);
            list(*next, scratch);
            lock = lockBriefly(mutex_);
            finish(*next);
        }
    }

    FileSystem& fs_;
    const int maxDepth_;
    Scratch scratch_; // the walk's own, for the folders it lists itself
    std::mutex mutex_;
    std::condition_variable work_;
    std::mutex doneMutex_; // orders a finished listing before the walk's wait for it
    std::condition_variable done_;
    std::atomic<const Listing*> awaited_{nullptr};
    std::vector<std::shared_ptr<Listing>> stack_;
    std::atomic<std::size_t> waiting_{0}; // taken by readers, not yet walked; counted up under the lock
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
        Listing top;
        top.path = root;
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
        folder_.assign(folder.path);
        report_.folderRead(folder_, folder.leftOut);
        for (std::size_t at = 0; at < folder.songs.size();) {
            const std::size_t end = folder.songs.find('\0', at);
            if (!report_.song(folder_, std::string_view(folder.songs).substr(at, end - at))) return false;
            at = end + 1;
        }
        const std::shared_ptr<SubFolders> children = std::move(folder.children);
        folder.songs = {};
        folder.leftOut = {};
        for (std::size_t i = 0; children && i < children->count; ++i)
            if (!walk(children->listings[i])) return false;
        return true;
    }

    Report& report_;
    ReadAhead ahead_;
    std::string folder_; // the path of the folder being walked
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
