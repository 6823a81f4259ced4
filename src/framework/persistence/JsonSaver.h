#pragma once

#include "engine/storage/RecordJson.h"
#include "framework/persistence/FileSaver.h"

namespace hf {

// Keeps a plain record as compact JSON text, members in declaration order. The text is
// read as untrusted input: missing members keep the record's defaults, members of the
// wrong kind fail the load.
template <class T> class JsonSaver : public FileSaver<T> {
public:
    using FileSaver<T>::FileSaver;

    void Save(const T& data) override {
        std::string text = RecordJson::ToText(data);
        try {
            this->WriteFile(text);
        } catch (...) {
            Crypto::Cleanse(text);
            throw;
        }
        Crypto::Cleanse(text);
    }

    bool Load(T& data) override {
        if (!this->Exists())
            return false;
        const SecretBytes text = this->ReadFile();
        T loaded;
        RecordJson::FromText(text.text(), loaded);
        data = std::move(loaded);
        return true;
    }
};

} // namespace hf
