#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Writes a record document, one element per field, laid out exactly as the first stored
// records were: UTF-16 label in the declaration, two-space indent, `<x />` when empty.
class RecordWriter {
public:
    explicit RecordWriter(std::string_view rootName);

    void operator()(std::string_view name, const std::string& value);
    void operator()(std::string_view name, int32_t value);
    void operator()(std::string_view name, int64_t value);
    void operator()(std::string_view name, float value);
    void operator()(std::string_view name, bool value);
    void operator()(std::string_view name, const std::vector<bool>& values);
    void operator()(std::string_view name, const std::vector<int32_t>& values);
    void operator()(std::string_view name, const std::vector<std::string>& values);

    // Closes the root; the writer is spent afterwards.
    std::string Finish();

private:
    void Open(std::string_view indent, std::string_view name);
    void Close(std::string_view indent, std::string_view name);
    void Empty(std::string_view indent, std::string_view name);
    template <class Vector, class WriteItem>
    void Array(std::string_view name, std::string_view itemName, const Vector& values, WriteItem writeItem);

    std::string root_;
    std::string out_;
};

}  // namespace qv
