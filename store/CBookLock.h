// The lock that keeps one program per note book: an advisory lock on "\notelock.dat" in the save
// folder, held while the book is open there. Only programs that take it are kept out (the export
// tool only reads, and takes none); the lock goes with the process, however it ends.
#pragma once

#include <memory>
#include <string>

class CBookLock {
  public:
    enum class Result { taken, heldElsewhere };

    // Takes the lock of the folder, making its file where it is missing. heldElsewhere, with
    // nothing made or changed, when another open of it holds the lock; a lock file that cannot
    // be made or opened raises the file error.
    static Result Take(const std::u16string& folder, std::unique_ptr<CBookLock>& lock);

    ~CBookLock();  // lets the lock go; the file stays
    CBookLock(const CBookLock&) = delete;
    CBookLock& operator=(const CBookLock&) = delete;

    // Removes the lock file while the lock is still held, then lets it go: for the folder a book
    // has left or closed. A program that opened the removed file sees it gone and makes a new one.
    void RemoveAndRelease();

    const std::u16string& GetFolder() const { return m_folder; }

  private:
    CBookLock(std::u16string folder, int fd) : m_folder(std::move(folder)), m_fd(fd) {}

    std::u16string m_folder;
    int m_fd;
};
