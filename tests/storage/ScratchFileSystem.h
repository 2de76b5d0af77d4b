#pragma once
// A small file system of its own for one test: a tmpfs of a fixed size mounted on a fresh folder, in a
// mount namespace private to the test process (nothing is left mounted when the process ends). Where
// mounting is not allowed, Available() is false and Why() says so, for GTEST_SKIP.
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace storage_test {

class ScratchFileSystem {
public:
    explicit ScratchFileSystem(int kilobytes) {
        static std::string namespaceError = PrivateMountNamespace();
        if (!namespaceError.empty()) {
            _why = namespaceError;
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "plugline-fs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            _why = std::string("no scratch folder: ") + std::strerror(errno);
            return;
        }
        _path = pattern;
        const std::string size = "size=" + std::to_string(kilobytes) + "k";
        if (mount("tmpfs", _path.c_str(), "tmpfs", 0, size.c_str()) != 0) {
            _why = std::string("mounting a tmpfs is not allowed here: ") + std::strerror(errno);
            return;
        }
        _mounted = true;
    }
    ~ScratchFileSystem() {
        if (_mounted) umount2(_path.c_str(), MNT_DETACH);
        std::error_code error;
        if (!_path.empty()) std::filesystem::remove_all(_path, error);
    }
    ScratchFileSystem(const ScratchFileSystem&) = delete;
    ScratchFileSystem& operator=(const ScratchFileSystem&) = delete;

    bool Available() const { return _mounted; }
    const std::string& Why() const { return _why; }
    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

    // Writes filler files until the file system takes no more bytes.
    void Fill() {
        const std::string block(4096, 'f');
        for (int n = 0;; ++n) {
            std::ofstream out(_path / ("filler" + std::to_string(n)), std::ios::binary);
            if (!out) return;
            bool full = false;
            for (int i = 0; i < 64 && !full; ++i) full = !out.write(block.data(), block.size()).flush();
            out.close();
            if (full || !out) {
                // Also the last few bytes: small writes go where a block did not fit.
                std::ofstream tail(_path / ("filler-tail" + std::to_string(n)), std::ios::binary);
                while (tail && tail.put('f').flush()) {
                }
                return;
            }
        }
    }
    void Unfill() {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(_path, error))
            if (entry.path().filename().string().rfind("filler", 0) == 0)
                std::filesystem::remove(entry.path(), error);
    }
    bool SetReadOnly(bool readOnly) {
        return mount(nullptr, _path.c_str(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
    }

private:
    static std::string PrivateMountNamespace() {
        if (unshare(CLONE_NEWNS) != 0)
            return std::string("no private mount namespace (unshare): ") + std::strerror(errno);
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("mounts cannot be made private: ") + std::strerror(errno);
        return {};
    }

    std::filesystem::path _path;
    std::string _why;
    bool _mounted = false;
};

}  // namespace storage_test
