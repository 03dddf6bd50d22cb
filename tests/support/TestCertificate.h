#pragma once
#include <string>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

// A self-signed certificate for 127.0.0.1 with its key, made fresh for each
// test (never a file kept in the tree), and written as PEM to a temporary
// file so a client can be told to trust it. Owns the OpenSSL objects and the file.
class TestCertificate {
public:
    TestCertificate();
    ~TestCertificate();
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    bool Valid() const { return certificate_ && key_ && !pemFile_.empty(); }
    X509* Certificate() const { return certificate_; }
    EVP_PKEY* Key() const { return key_; }
    const std::string& PemFile() const { return pemFile_; }

private:
    X509* certificate_ = nullptr;
    EVP_PKEY* key_ = nullptr;
    std::string pemFile_;
};
