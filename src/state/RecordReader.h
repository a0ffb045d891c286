#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace qv {

// Reads a record document into a record's fields. Elements may come in any order; unknown
// ones are skipped; a field with no element keeps what the record already holds; an array
// gets exactly the listed entries. A value that does not read stops it with an error.
class RecordReader {
public:
    // False, with error(), when the text is not XML or its root element is not `rootName`.
    bool Open(std::string_view document, std::string_view rootName);
    // Steps to the next element under the root; false at the end or after an error.
    bool Next();

    // Visitor calls: each fills its field when `name` is the current element's.
    void operator()(std::string_view name, std::string& field);
    void operator()(std::string_view name, int32_t& field);
    void operator()(std::string_view name, int64_t& field);
    void operator()(std::string_view name, float& field);
    void operator()(std::string_view name, bool& field);
    void operator()(std::string_view name, std::vector<bool>& field);
    void operator()(std::string_view name, std::vector<int32_t>& field);
    void operator()(std::string_view name, std::vector<std::string>& field);

    const std::string& error() const { return error_; }

private:
    bool Claim(std::string_view name);
    // Element content: its text and CDATA children joined.
    static std::string Text(pugi::xml_node element);
    template <class Item, class Parse>
    void ReadArray(std::vector<Item>& field, std::string_view itemName, std::string_view typeName, Parse parse);
    void Reject(std::string_view value, std::string_view typeName);

    pugi::xml_document document_;
    pugi::xml_node root_;
    pugi::xml_node current_;  // null before the first element and after the last
    std::string_view currentName_;
    bool started_ = false;
    bool claimed_ = false;
    std::string error_;
};

}  // namespace qv
