/*
 * Puts a readiness question to each drive on a detached thread and collects what comes back before
 * one common deadline. Caller and threads meet in the Shared block, whose mutex guards the pending
 * map and the probes' flags. A letter stays in that map across calls to ask() until its thread has
 * answered, and silent() reads the same map.
 */
#include "platform/win32/drive_probes.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace mubo::win32 {

struct DriveProbes::Probe {
    bool done = false;
    bool ready = false;
};

struct DriveProbes::Shared {
    std::mutex mutex;
    std::condition_variable answered;
    std::map<std::string, std::shared_ptr<Probe>> pending; // by letter, questions not returned yet
};

DriveProbes::DriveProbes(Question question, std::chrono::milliseconds wait)
    : question_(std::move(question)), wait_(wait), shared_(std::make_shared<Shared>())
{
}

// Letters and roots pair up by index, so `letters` needs an entry for each root.
DriveProbes::Answers DriveProbes::ask(const std::vector<std::string>& letters, const std::vector<std::wstring>& roots)
{
    const auto deadline = std::chrono::steady_clock::now() + wait_;
    std::vector<std::shared_ptr<Probe>> asked(roots.size());
    // Held while the threads start: no answer is recorded until the wait below lets the mutex go.
    std::unique_lock lock(shared_->mutex);
    for (std::size_t i = 0; i < roots.size(); ++i) {
        // A drive still silent from an earlier call is not asked again.
        if (shared_->pending.count(letters[i])) continue;
        auto probe = std::make_shared<Probe>();
        shared_->pending[letters[i]] = probe;
        asked[i] = probe;
        // The thread holds copies and shared pointers, not this object, which may be gone when a
        // late answer arrives.
        std::thread([shared = shared_, question = question_, probe, letter = letters[i], root = roots[i]] {
            const bool ready = question(root);
            std::lock_guard done(shared->mutex);
            probe->done = true;
            probe->ready = ready;
            shared->pending.erase(letter);
            shared->answered.notify_all();
        }).detach();
    }
    const auto allDone = [&] {
        for (const auto& p : asked)
            if (p && !p->done) return false;
        return true;
    };
    shared_->answered.wait_until(lock, deadline, allDone);
    Answers answers;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        // A root skipped above has no probe: it counts as not ready, but not as newly silent.
        answers.ready.push_back(asked[i] && asked[i]->done && asked[i]->ready);
        if (asked[i] && !asked[i]->done) answers.silent.push_back(letters[i]);
    }
    return answers;
}

bool DriveProbes::silent(const std::string& letter) const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->pending.count(letter) != 0;
}

} // namespace mubo::win32
