#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A load that failed: a missing or unreadable file, a malformed document, a builder that threw.
class AssetException : public std::runtime_error {
public:
    explicit AssetException(const std::string& what) : std::runtime_error(what) {}
};

// The key is not in the catalogue.
class InvalidKeyException : public AssetException {
public:
    explicit InvalidKeyException(const std::string& key)
        : AssetException("No asset is registered under the key '" + key + "'"), _key(key) {}
    const std::string& Key() const { return _key; }

private:
    std::string _key;
};

// The asset under the key is not of the type asked for.
class WrongAssetTypeException : public AssetException {
public:
    WrongAssetTypeException(const std::string& key, const std::string& actual, const std::string& requested)
        : AssetException("The asset '" + key + "' is a " + actual + ", not a " + requested), _key(key) {}
    const std::string& Key() const { return _key; }

private:
    std::string _key;
};

}  // namespace Engine
