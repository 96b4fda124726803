/*
 * Checks which addresses the game hands on for opening, from the rule itself to the links file and
 * the opener that applies it. Bad input shows up as an empty string or false with a line in the
 * log, not as an exception, so callers can go on without a link.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "packages/links/OutwardLinks.h"

namespace {

TEST(OutwardLinksTest, OnlyPlainWebAddressesCountAsLinks) {
  // Besides the http or https scheme, an address needs something after the slashes and may not
  // hold spaces, quotes or backticks; query characters such as ? and & are accepted.
  struct Case {
    const char* url;
    bool web;
  } cases[] = {
      {"https://example.org/store", true},
      {"http://example.org/a?b=c&d=e", true},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"https://example.org/a b", false},
      {"https://example.org/\"; rm -rf ~", false},
      {"https://example.org/`id`", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(packages::isWebAddress(c.url), c.web) << c.url;
}

TEST(OutwardLinksTest, TheShippedLinksHaveAStorePageAPrivacyPolicyAndSixApps) {
  engine::Log log;
  const auto links = packages::OutwardLinks::load(
      std::filesystem::path(RICKSHAW_SOURCE_ASSETS) / "links.json", log);
  // A silent log also covers the number of apps, because a list that is not six long is logged.
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(packages::isWebAddress(links.storePage));
  EXPECT_TRUE(packages::isWebAddress(links.privacyPolicy));
  for (const auto& app : links.otherApps) EXPECT_TRUE(packages::isWebAddress(app)) << app;
}

TEST(OutwardLinksTest, BadEntriesAreNamedAndOpenNothing) {
  engine::Log log;
  // A bad entry keeps its place as an empty string, so the third address stays at index 2 instead
  // of sliding to 1. Slots the file does not fill are empty too, which is why index 5 can be read.
  const auto links = packages::OutwardLinks::fromJsonText(
      R"({"storePage": "file:///x", "otherApps": ["https://a.example", 3, "https://c.example"]})", "links.json", log);
  EXPECT_TRUE(links.storePage.empty());
  EXPECT_TRUE(links.privacyPolicy.empty());
  EXPECT_EQ(links.otherApps[0], "https://a.example");
  EXPECT_TRUE(links.otherApps[1].empty());
  EXPECT_EQ(links.otherApps[2], "https://c.example");
  EXPECT_TRUE(links.otherApps[5].empty());
  EXPECT_TRUE(log.contains("links.json: field \"storePage\" is not an http or https address"));
  EXPECT_TRUE(log.contains("links.json: field \"privacyPolicy\" is missing"));
  EXPECT_TRUE(log.contains("links.json: field \"otherApps\" holds 3 addresses, not 6"));
  EXPECT_TRUE(log.contains("links.json: field \"otherApps[1]\""));
}

TEST(OutwardLinksTest, TheOpenerRefusesWhatIsNotAWebAddressAndReportsAFailedOpen) {
  engine::Log log;
  packages::UrlOpener opener;
  std::vector<std::string> seen;
  bool works = true;
  opener.setOpener([&](const std::string& url) {
    seen.push_back(url);
    return works;
  });
  EXPECT_FALSE(opener.open("/usr/bin/xterm", log));
  EXPECT_FALSE(opener.open("", log));
  // The refused addresses never reached the callback.
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(opener.open("https://example.org", log));
  works = false;
  EXPECT_FALSE(opener.open("https://example.org/2", log));
  // The failed open is counted as well: it passed the address rule and was tried.
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_TRUE(log.contains("could not open the link", engine::LogLevel::Warning));
}

}  // namespace
