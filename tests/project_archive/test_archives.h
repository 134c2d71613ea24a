/*
 * Writes and reads archives through libarchive so that a test can take a saved project apart,
 * change it and build it again. writeTestArchive writes TestEntry values in the given order, using
 * the format, filter, options and passphrase an ArchiveFormat names. readTestArchive returns each
 * entry's name and data in stored order. The lookup and edit helpers work on that vector by entry
 * name between the two calls. writeSparseTar bypasses libarchive and writes ustar headers itself,
 * so an entry can declare far more data than the file holds.
 */
#pragma once
// Writes and reads archives entry by entry for the tests, hostile ones
// included: any name, links, devices, duplicates, encryption.

#include <gtest/gtest.h>

#include <archive.h>
#include <archive_entry.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace projecttest {

// kind picks the file type that is written. content is only written for File, and link is only
// read for Symlink and Hardlink.
struct TestEntry {
    enum Kind { File, Folder, Symlink, Hardlink, Device };
    std::string name;
    std::string content;
    Kind kind = File;
    std::string link;  // target of a link
};

// These names are passed to libarchive as they stand. The defaults write an unfiltered zip with no
// options or passphrase.
struct ArchiveFormat {
    std::string format = "zip";  // "zip", "pax", "ustar"
    std::string filter;          // "", "gzip"
    std::string options;         // e.g. "zip:encryption=zipcrypt"
    std::string passphrase;
};

inline bool writeTestArchive(const std::string& path, const std::vector<TestEntry>& entries,
                             const ArchiveFormat& format = {})
{
    archive* a = archive_write_new();
    // ok chains every step. After the first failure, the later setup calls and all entries are
    // skipped, and false is returned.
    bool ok = archive_write_set_format_by_name(a, format.format.c_str()) == ARCHIVE_OK;
    if (format.filter == "gzip")
        ok = ok && archive_write_add_filter_gzip(a) == ARCHIVE_OK;
    if (!format.passphrase.empty())
        ok = ok && archive_write_set_passphrase(a, format.passphrase.c_str()) == ARCHIVE_OK;
    if (!format.options.empty())
        ok = ok && archive_write_set_options(a, format.options.c_str()) == ARCHIVE_OK;
    ok = ok && archive_write_open_filename(a, path.c_str()) == ARCHIVE_OK;
    for (const TestEntry& e : entries) {
        if (!ok)
            break;
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.name.c_str());
        archive_entry_set_perm(entry, 0644);
        switch (e.kind) {
        case TestEntry::File:
            archive_entry_set_filetype(entry, AE_IFREG);
            // The size goes into the header, so libarchive expects exactly that many bytes of data
            // for the entry.
            archive_entry_set_size(entry, la_int64_t(e.content.size()));
            break;
        case TestEntry::Folder:
            archive_entry_set_filetype(entry, AE_IFDIR);
            archive_entry_set_perm(entry, 0755);
            break;
        case TestEntry::Symlink:
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, e.link.c_str());
            break;
        case TestEntry::Hardlink:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_hardlink(entry, e.link.c_str());
            // A hard link is stored as a regular entry with a target and size 0, so no data
            // follows its header.
            archive_entry_set_size(entry, 0);
            break;
        case TestEntry::Device:
            archive_entry_set_filetype(entry, AE_IFCHR);
            archive_entry_set_rdev(entry, 0x0103);  // like /dev/null
            break;
        }
        ok = archive_write_header(a, entry) == ARCHIVE_OK;
        // Only a non-empty regular file writes data. A short write, where the count returned
        // differs from the size, fails the archive.
        if (ok && e.kind == TestEntry::File && !e.content.empty())
            ok = archive_write_data(a, e.content.data(), e.content.size()) == la_ssize_t(e.content.size());
        archive_entry_free(entry);
    }
    // Close comes first in the expression so that it runs even after a failure. It can also fail
    // on its own while writing the archive's trailing data.
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok;
}

// The regular entries of an archive, with their content.
inline std::vector<TestEntry> readTestArchive(const std::string& path)
{
    // Every entry read is kept, with folders and links included as empty content. An archive that
    // cannot be opened gives an empty list, and a header that fails to read ends the list at that
    // point.
    std::vector<TestEntry> entries;
    archive* a = archive_read_new();
    archive_read_support_filter_all(a);
    archive_read_support_format_all(a);
    if (archive_read_open_filename(a, path.c_str(), 1 << 16) == ARCHIVE_OK) {
        archive_entry* entry;
        while (archive_read_next_header(a, &entry) == ARCHIVE_OK) {
            TestEntry e;
            e.name = archive_entry_pathname(entry);
            char block[1 << 14];
            la_ssize_t n;
            // archive_read_data returns 0 at the end of an entry and a negative value on error;
            // either one ends this entry's content.
            while ((n = archive_read_data(a, block, sizeof block)) > 0)
                e.content.append(block, std::size_t(n));
            entries.push_back(e);
        }
    }
    archive_read_free(a);
    return entries;
}

inline std::string entryContent(const std::vector<TestEntry>& entries, const std::string& name)
{
    for (const TestEntry& e : entries)
        if (e.name == name)
            return e.content;
    // An absent entry and an empty one look the same, since both give an empty string.
    return {};
}

inline void replaceEntry(std::vector<TestEntry>& entries, const std::string& name, const std::string& content)
{
    // Every entry with that name is changed, duplicates included. A missing name adds nothing.
    for (TestEntry& e : entries)
        if (e.name == name)
            e.content = content;
}

// The first occurrence of `from` in a member replaced by `to`.
inline void replaceText(std::vector<TestEntry>& entries, const std::string& member, const std::string& from,
                        const std::string& to)
{
    std::string content = entryContent(entries, member);
    const std::size_t at = content.find(from);
    // A failed ASSERT here returns from this helper only. The calling test carries on unless it
    // checks HasFatalFailure.
    ASSERT_NE(at, std::string::npos) << from;
    content.replace(at, from.size(), to);
    replaceEntry(entries, member, content);
}

// The entries with one entry's content replaced, written to path.
inline bool writeWithEntry(const std::string& path, std::vector<TestEntry> entries, const std::string& name,
                           const std::string& content)
{
    // entries is a copy, so the caller's list keeps its original content.
    replaceEntry(entries, name, content);
    return writeTestArchive(path, entries);
}

inline void removeEntry(std::vector<TestEntry>& entries, const std::string& name)
{
    // Only the first entry with that name is removed.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == name) {
            entries.erase(entries.begin() + long(i));
            return;
        }
}

// An entry whose declared size may exceed its content: the rest is a hole.
struct SparseEntry {
    std::string name;
    std::string content;
    std::uint64_t declaredSize = 0;  // at least content.size()
};

inline void putOctal(char* field, std::size_t width, std::uint64_t value)
{
    // This writes width-1 zero-padded octal digits plus the NUL that snprintf adds. For example,
    // width 8 and 0644 give 0000644. Width 12 holds 11 digits, so at most 8^11 - 1 bytes, just
    // under 8 GiB.
    std::snprintf(field, width, "%0*llo", int(width - 1), static_cast<unsigned long long>(value));
}

// A ustar archive written by hand (sizes below 8 GiB), so that an entry can
// declare gigabytes over a hole of a sparse file: no disk, no time.
inline void writeSparseTar(const std::string& path, const std::vector<SparseEntry>& entries)
{
    std::fstream out(path, std::ios::binary | std::ios::out | std::ios::trunc);
    std::uint64_t at = 0;
    for (const SparseEntry& e : entries) {
        char header[512] = {};
        // At most 99 name characters are copied, so the 100-byte name field keeps a NUL.
        std::strncpy(header, e.name.c_str(), 99);
        putOctal(header + 100, 8, 0644);
        putOctal(header + 108, 8, 0);
        putOctal(header + 116, 8, 0);
        putOctal(header + 124, 12, e.declaredSize);
        putOctal(header + 136, 12, 1700000000);
        // Typeflag '0' marks a regular file.
        header[156] = '0';
        // The magic "ustar" with its NUL is followed by the version "00".
        std::memcpy(header + 257, "ustar", 6);
        std::memcpy(header + 263, "00", 2);
        // The checksum is the byte sum of the header with its own field read as eight spaces.
        std::memset(header + 148, ' ', 8);
        unsigned sum = 0;
        for (unsigned char c : header)
            sum += c;
        // Six octal digits and a NUL are written, leaving the eighth byte a space.
        std::snprintf(header + 148, 8, "%06o", sum);
        // Seeking past unwritten bytes leaves a hole in the file instead of writing the declared
        // data.
        out.seekp(std::streamoff(at));
        out.write(header, 512);
        out.write(e.content.data(), std::streamsize(e.content.size()));
        // Each entry takes its header plus the declared size rounded up to 512. For example, a
        // declared 1000 bytes moves the next header 1536 bytes on.
        at += 512 + (e.declaredSize + 511) / 512 * 512;
    }
    // The end: two zero blocks, after the holes.
    out.seekp(std::streamoff(at));
    const std::string end(1024, '\0');
    // Writing the zero blocks at the end makes the file length cover every hole.
    out.write(end.data(), std::streamsize(end.size()));
}

}  // namespace projecttest
