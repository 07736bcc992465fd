/*
 * Reads the version resource of a module file through the Windows version API and checks its
 * contents. Known entries are looked up by path, which cannot reveal entries nobody asked for. The
 * raw block is therefore also parsed into a tree, from which the names of all string tables and
 * texts are collected and compared with the expected ones. Results go to the log, and only a
 * missing resource ends the check early.
 */
#include "ModuleChecks.h"
#include "Text.h"

#include <windows.h>

#include <cstring>
#include <map>
#include <set>

namespace
{
    // One node of a version resource: a key, its value and its children (VS_VERSIONINFO layout).
    struct VersionNode
    {
        std::wstring key;
        std::vector<VersionNode> children;
    };

    // Rounds up to a multiple of 4: 6 becomes 8, and 8 stays 8.
    size_t alignedTo32Bits (size_t offset) { return (offset + 3) & ~static_cast<size_t> (3); }

    WORD wordAt (const BYTE* data) { WORD word; std::memcpy (&word, data, sizeof (word)); return word; }

    VersionNode parseNode (const BYTE* data, size_t available, size_t& length)
    {
        VersionNode node;
        // A node opens with three words: its length, its value's length and its type. The length
        // is cut to what is available, so a child cannot reach beyond its parent; 0 tells the
        // caller that no node could be read.
        length = available < 6 ? 0 : std::min (static_cast<size_t> (wordAt (data)), available);

        if (length < 6)
            return node;

        const auto valueLength = static_cast<size_t> (wordAt (data + 2));
        // Decides the unit of the value's length: 16-bit characters for text, bytes for binary
        // data.
        const auto isText = wordAt (data + 4) == 1;
        size_t offset = 6;

        for (; offset + 1 < length && wordAt (data + offset) != 0; offset += 2)
            node.key += static_cast<wchar_t> (wordAt (data + offset));

        // Skips the key's terminating zero and the padding. The key "040904E4" ends at 6 + 16 =
        // 22, so the value starts at 24.
        offset = alignedTo32Bits (offset + 2);
        // The value is stepped over, not stored; whatever remains of the node is its children.
        offset = alignedTo32Bits (offset + (isText ? valueLength * 2 : valueLength));

        while (offset < length)
        {
            size_t childLength = 0;
            node.children.push_back (parseNode (data + offset, length - offset, childLength));

            // Without this a child of length 0 would keep the loop at the same offset forever.
            if (childLength == 0)
                break;

            // A node's length leaves out the padding after it, so the next sibling starts at the
            // rounded offset.
            offset = alignedTo32Bits (offset + childLength);
        }

        return node;
    }

    std::string queryText (const std::vector<BYTE>& block, const std::wstring& path)
    {
        void* value = nullptr;
        UINT length = 0;

        // The placeholder text makes a missing entry fail the comparison with a readable message.
        if (! VerQueryValueW (block.data(), path.c_str(), &value, &length) || value == nullptr)
            return "(missing)";

        return toUtf8 (static_cast<const wchar_t*> (value));
    }
}

void checkVersionResource (CheckLog& log, const std::string& binaryPath)
{
    std::wstring path (static_cast<size_t> (MultiByteToWideChar (CP_UTF8, 0, binaryPath.c_str(), -1, nullptr, 0)), L'\0');
    MultiByteToWideChar (CP_UTF8, 0, binaryPath.c_str(), -1, path.data(), static_cast<int> (path.size()));

    DWORD ignored = 0;
    const auto size = GetFileVersionInfoSizeW (path.c_str(), &ignored);
    log.expect (size > 0, "the module carries a version resource");

    if (size == 0)
        return;

    std::vector<BYTE> block (size);
    log.expect (GetFileVersionInfoW (path.c_str(), 0, size, block.data()) != 0, "version resource readable");

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedLength = 0;
    const auto hasFixed = VerQueryValueW (block.data(), L"\\", reinterpret_cast<void**> (&fixed), &fixedLength)
                          && fixedLength >= sizeof (VS_FIXEDFILEINFO);
    log.expect (hasFixed, "version resource: fixed file information");

    if (hasFixed)
    {
        log.expectEqual (fixed->dwSignature, 0xFEEF04BDul, "version resource: fixed information signature");
        // The high word is the major and the low word the minor number, so 1.1 reads 0x00010001.
        log.expectEqual (fixed->dwFileVersionMS, 0x00010001ul, "version resource: file version 1.1");
        log.expectEqual (fixed->dwFileVersionLS, 0x00000000ul, "version resource: file version .0.0");
    }

    WORD* translations = nullptr;
    UINT translationsLength = 0;
    VerQueryValueW (block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**> (&translations), &translationsLength);
    // A translation is a pair of words, language and code page, 4 bytes in all. The length stays 0
    // if the query fails, which keeps the block below from using a null pointer.
    log.expectEqual (translationsLength, static_cast<UINT> (2 * sizeof (WORD)), "version resource: one translation");

    if (translationsLength >= 2 * sizeof (WORD))
    {
        log.expectEqual (translations[0], static_cast<WORD> (0x0409), "version resource: US English");
        log.expectEqual (translations[1], static_cast<WORD> (1252), "version resource: code page 1252");
    }

    const std::map<std::string, std::string> expectedTexts {
        { "CompanyName", "Corvantis Audio" },
        { "FileDescription", "The Quorvel" },
        { "FileVersion", "1.1.0" },
        { "ProductName", "The Quorvel" },
        { "ProductVersion", "1.1.0" },
    };

    // The table's name is the translation in hexadecimal: 0409 for the language and 04E4 for 1252.
    // The names are ASCII, so widening them character by character is enough.
    for (const auto& [name, text] : expectedTexts)
        log.expectEqual (queryText (block, L"\\StringFileInfo\\040904E4\\" + std::wstring (name.begin(), name.end())),
                         text, "version resource: " + name);

    size_t rootLength = 0;
    const auto root = parseNode (block.data(), block.size(), rootLength);
    std::set<std::string> tables, names;

    for (const auto& child : root.children)
    {
        // Passes over other children of the root, such as VarFileInfo, which holds the
        // translation.
        if (child.key != L"StringFileInfo")
            continue;

        for (const auto& table : child.children)
        {
            tables.insert (toUtf8 (table.key.c_str()));

            for (const auto& text : table.children)
                names.insert (toUtf8 (text.key.c_str()));
        }
    }

    // The hexadecimal digits may be in either case; a second table under another name fails.
    log.expect (tables == std::set<std::string> { "040904E4" } || tables == std::set<std::string> { "040904e4" },
                "version resource: one string table, US English in code page 1252");

    std::set<std::string> expectedNames;

    for (const auto& entry : expectedTexts)
        expectedNames.insert (entry.first);

    log.expect (names == expectedNames, "version resource: exactly the five texts");
}
