#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mubo::win32 {

// Asks drives whether they are ready, each on a thread of its own, and waits
// a bounded time for the answers: a stale network drive may take minutes,
// and the window must not wait for it. A drive that gave no answer in time
// counts as not ready, and is not asked again until its question has
// returned.
class DriveProbes {
public:
    // True when the volume at the root answers; it may block for long.
    using Question = std::function<bool(const std::wstring& root)>;

    DriveProbes(Question question, std::chrono::milliseconds wait);

    struct Answers {
        std::vector<bool> ready;         // for each root asked, in order
        std::vector<std::string> silent; // the letters that fell silent in this call
    };
    // Roots "C:\"; letters "C".
    Answers ask(const std::vector<std::string>& letters, const std::vector<std::wstring>& roots);
    // True while a question to the drive of this letter has not returned.
    bool silent(const std::string& letter) const;

private:
    struct Probe;
    struct Shared;

    Question question_;
    std::chrono::milliseconds wait_;
    std::shared_ptr<Shared> shared_; // shared with the questions' threads, which may outlive this

};

} // namespace mubo::win32
