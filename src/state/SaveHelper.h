#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/RecordReader.h"
#include "state/RecordWriter.h"

namespace qv {

// The codec of stored records: a record as an XML document, and a document as Base64 text of
// its Triple-DES-enciphered UTF-8 bytes. A record type lists its fields once, in stored
// order, with a static Fields(record, visitor) and names its root element with rootName.
class SaveHelper {
public:
    // The passphrase, set from the configuration at start-up. While it is empty the codec
    // refuses to encipher or decipher anything.
    static inline std::string hash;

    template <class T>
    static std::string Serialize(const T& toSerialize) {
        RecordWriter writer(T::rootName);
        T::Fields(toSerialize, writer);
        return writer.Finish();
    }

    // Nothing, with the reason in `error`, when the text is not a document of T or a value in it
    // does not read as its field's type.
    template <class T>
    static std::optional<T> Deserialize(std::string_view toDeserialize, std::string* error = nullptr) {
        RecordReader reader;
        std::optional<T> record;
        if (reader.Open(toDeserialize, T::rootName)) {
            record.emplace();
            while (reader.Next()) T::Fields(*record, reader);
        }
        if (reader.error().empty()) return record;
        if (error) *error = reader.error();
        return std::nullopt;
    }

    // Empty when no passphrase is set, or if the cipher library fails.
    static std::string Encrypt(std::string_view input);
    // Nothing, with the reason in `error`, for text that is not Base64 or that does not
    // decipher under the passphrase. Bytes that are not UTF-8 come back as U+FFFD.
    static std::optional<std::string> Decrypt(std::string_view input, std::string* error = nullptr);
};

}  // namespace qv
