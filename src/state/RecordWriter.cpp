/*
 * Builds an XML document in one growing string. The constructor writes the declaration and opens
 * the root, each visitor call appends one field element, and Finish closes the root and hands the
 * string over. Fields therefore stand in the document in the order of the calls. Text values are
 * escaped on the way in, while element names are written as given.
 */
#include "state/RecordWriter.h"

#include <type_traits>

#include "state/XmlScalar.h"

namespace qv {

namespace {
constexpr std::string_view fieldIndent = "\n  ";
constexpr std::string_view itemIndent = "\n    ";
// Only a first reservation; a longer document still grows the string.
constexpr size_t typicalDocumentBytes = 12 * 1024;
}  // namespace

RecordWriter::RecordWriter(std::string_view rootName) : root_(rootName) {
    out_.reserve(typicalDocumentBytes);
    out_ += "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<";
    out_ += root_;
    out_ += " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";
}

void RecordWriter::operator()(std::string_view name, const std::string& value) {
    if (value.empty()) return Empty(fieldIndent, name);
    Open(fieldIndent, name);
    XmlScalar::AppendEscaped(out_, value);
    // The empty indent keeps the closing tag against the value, so no line break becomes part of
    // the text.
    Close({}, name);
}

// The cast picks the int64_t overload; without it the call would choose this one again and never
// end.
void RecordWriter::operator()(std::string_view name, int32_t value) { (*this)(name, static_cast<int64_t>(value)); }

void RecordWriter::operator()(std::string_view name, int64_t value) {
    Open(fieldIndent, name);
    XmlScalar::AppendInt(out_, value);
    Close({}, name);
}

void RecordWriter::operator()(std::string_view name, float value) {
    Open(fieldIndent, name);
    XmlScalar::AppendFloat(out_, value);
    Close({}, name);
}

void RecordWriter::operator()(std::string_view name, bool value) {
    Open(fieldIndent, name);
    out_ += value ? "true" : "false";
    Close({}, name);
}

void RecordWriter::operator()(std::string_view name, const std::vector<bool>& values) {
    Array(name, "boolean", values, [this](bool v) { out_ += v ? "true" : "false"; });
}

void RecordWriter::operator()(std::string_view name, const std::vector<int32_t>& values) {
    Array(name, "int", values, [this](int32_t v) { XmlScalar::AppendInt(out_, v); });
}

void RecordWriter::operator()(std::string_view name, const std::vector<std::string>& values) {
    Array(name, "string", values, [this](const std::string& v) { XmlScalar::AppendEscaped(out_, v); });
}

template <class Vector, class WriteItem>
void RecordWriter::Array(std::string_view name, std::string_view itemName, const Vector& values,
                         WriteItem writeItem) {
    if (values.empty()) return Empty(fieldIndent, name);
    Open(fieldIndent, name);
    for (const auto& value : values) {
        // Only strings can be empty, and the other item types have no empty() to compile. An empty
        // entry still gets its element, so {"a", ""} writes two items and reads back with two.
        if constexpr (std::is_same_v<typename Vector::value_type, std::string>) {
            if (value.empty()) {
                Empty(itemIndent, itemName);
                continue;
            }
        }
        Open(itemIndent, itemName);
        writeItem(value);
        Close({}, itemName);
    }
    // The items stand on lines of their own, so here the closing tag goes on a new line at the
    // field's indent.
    Close(fieldIndent, name);
}

std::string RecordWriter::Finish() {
    Close("\n", root_);
    // Moves the buffer out, so a second call would not give the document again.
    return std::move(out_);
}

void RecordWriter::Open(std::string_view indent, std::string_view name) {
    out_ += indent;
    out_ += '<';
    out_ += name;
    out_ += '>';
}

void RecordWriter::Close(std::string_view indent, std::string_view name) {
    out_ += indent;
    out_ += "</";
    out_ += name;
    out_ += '>';
}

void RecordWriter::Empty(std::string_view indent, std::string_view name) {
    out_ += indent;
    out_ += '<';
    out_ += name;
    out_ += " />";
}

}  // namespace qv
