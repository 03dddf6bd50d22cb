/*
 * Generates a P-256 key, signs a certificate with it and writes the certificate alone, without the
 * key, to a temporary PEM file. The steps depend on each other in that order, and the first
 * failure ends construction with the later members null or empty, which Valid reports and the
 * destructor accepts.
 */
#include "support/TestCertificate.h"

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>

namespace {

bool AddExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate is passed as both issuer and subject, since it signs itself.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension) return false;
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    // X509_add_ext stores a copy, so the extension is freed whether or not it was added.
    X509_EXTENSION_free(extension);
    return added;
}

X509* SelfSigned(EVP_PKEY* key) {
    X509* certificate = X509_new();
    if (!certificate) return nullptr;
    // The version field counts from zero: 2 means version 3, which extensions require.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Starting an hour back keeps a small clock difference from making it not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    // Signing comes last because the signature covers everything set before it. The alternative
    // name is an IP entry, as clients connecting to an address match it against that.
    const bool ok = AddExtension(certificate, NID_basic_constraints, "critical,CA:TRUE") &&
                    AddExtension(certificate, NID_subject_alt_name, "IP:127.0.0.1") &&
                    X509_sign(certificate, key, EVP_sha256()) > 0;
    if (ok) return certificate;
    X509_free(certificate);
    return nullptr;
}

}  // namespace

TestCertificate::TestCertificate() {
    key_ = EVP_EC_gen("P-256");
    if (!key_) return;
    certificate_ = SelfSigned(key_);
    if (!certificate_) return;
    static std::atomic<int> counter{0};
    const auto path = std::filesystem::temp_directory_path() /
                      ("vorn-cert-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".pem");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    const bool written = PEM_write_X509(file, certificate_) == 1;
    // fclose runs first so the file is closed even after a failed write, and a failed final flush
    // counts as failure.
    if (std::fclose(file) == 0 && written) pemFile_ = path.string();
}

TestCertificate::~TestCertificate() {
    if (!pemFile_.empty()) std::filesystem::remove(pemFile_);
    X509_free(certificate_);
    EVP_PKEY_free(key_);
}
