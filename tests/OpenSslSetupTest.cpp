#include "update/UpdateFeedReader.h"
#include "update/cURLWrapper.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <functional>

namespace
{
    struct TransferStart
    {
        const char* name;
        std::function<void()> start;
    };

    std::ostream& operator<< (std::ostream& out, const TransferStart& transfer)    { return out << transfer.name; }

    class OpenSslSetup  : public ::testing::TestWithParam<TransferStart> {};
}

// A configuration that, once read, leaves the default library context no digest at all. ctest runs
// each row in a process of its own, so OpenSSL is initialised first by the start under test.
TEST_P (OpenSslSetup, NoTransferReadsTheConfigurationNamedByOpensslConf)
{
    juce::TemporaryFile configuration (".cnf");
    ASSERT_TRUE (configuration.getFile().replaceWithText ("openssl_conf = openssl_init\n"
                                                          "[openssl_init]\n"
                                                          "alg_section = algorithms\n"
                                                          "[algorithms]\n"
                                                          "default_properties = fips=yes\n"));
    ASSERT_EQ (setenv ("OPENSSL_CONF", configuration.getFile().getFullPathName().toRawUTF8(), 1), 0);

    GetParam().start();

    EVP_MD* const sha256 = EVP_MD_fetch (nullptr, "SHA256", nullptr);
    EXPECT_NE (sha256, nullptr);
    EVP_MD_free (sha256);
    unsetenv ("OPENSSL_CONF");
}

INSTANTIATE_TEST_SUITE_P (Transfers, OpenSslSetup, ::testing::Values (
    TransferStart { "feed", [] { fetchUpdateFeed (juce::URL ("https://127.0.0.1:1/feed.xml"), 2000); } },
    TransferStart { "download", [] { cURLWrapper().init(); } }),
    [] (const auto& row) { return std::string (row.param.name); });
