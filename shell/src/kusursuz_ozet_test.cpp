/*
 * Checks the hash builder together with the lookup in VarlikKumesi, first on made-up key sets and
 * then on the embedded set. A built table is turned into an entry list in slot order, as the
 * lookup expects, and searched for keys it holds and keys it lacks. The last test compares the
 * embedded paths with the files under TABVELA_WEB_DIST.
 */
#include "shell/src/kusursuz_ozet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "shell/src/varlik_kumesi.h"

namespace tabvela::kasa {
namespace {

std::vector<std::string> anahtarlar(size_t n, const std::string& on) {
  std::vector<std::string> a;
  for (size_t i = 0; i < n; ++i) a.push_back(on + std::to_string(i) + ".js");
  return a;
}

// Every key lands on its own slot, and a lookup of any other text through the
// same table finds nothing.
TEST(KusursuzOzet, FindsEveryKeyAndRejectsOthers) {
  // Covers 0, 1 and 2 keys, then 63 and 1000 keys in 21 and 334 buckets, then keys that are empty
  // or differ by one character.
  const std::vector<std::vector<std::string>> kumeler = {
      {},
      {"/index.html"},
      {"/a", "/b"},
      anahtarlar(63, "/fonts/Lato-"),
      anahtarlar(1000, "/"),
      {"/", "//", "///", "", "/index.html", "/index.htm", "/index.html/"},
  };
  for (const auto& kume : kumeler) {
    SCOPED_TRACE(kume.size());
    const auto t = kusursuzTabloKur(kume);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->kaydirmalar.size(), kovaSayisi(kume.size()));
    std::vector<VarlikGirdisi> girdiler;
    // boyut carries the key's index instead of a length, so the check below can tell which entry
    // came back.
    for (size_t i : t->sira) girdiler.push_back({kume[i], nullptr, i});
    const VarlikKumesi v{t->tohum, t->kaydirmalar, girdiler, {}, {}};
    for (size_t i = 0; i < kume.size(); ++i) {
      const VarlikGirdisi* g = v.bul(kume[i]);
      ASSERT_NE(g, nullptr) << kume[i];
      EXPECT_EQ(g->boyut, i);
    }
    for (const std::string& yok : {"/yok", "/index.html ", "/INDEX.HTML", "x", "/0.jsx"})
      if (std::find(kume.begin(), kume.end(), yok) == kume.end()) EXPECT_EQ(v.bul(yok), nullptr) << yok;
  }
}

TEST(KusursuzOzet, RepeatedKeysHaveNoTable) { EXPECT_FALSE(kusursuzTabloKur({"/a", "/b", "/a"})); }

// The generated table holds exactly the files of the web build.
TEST(KusursuzOzet, EmbeddedSetHoldsEveryFileOfTheWebBuild) {
  const VarlikKumesi v = gomuluVarliklar();
  std::set<std::string> dosyalar;
  for (const auto& d : std::filesystem::recursive_directory_iterator(TABVELA_WEB_DIST))
    if (d.is_regular_file())
      dosyalar.insert("/" + std::filesystem::relative(d.path(), TABVELA_WEB_DIST).generic_string());
  std::set<std::string> girdiler;
  for (const VarlikGirdisi& g : v.girdiler) {
    girdiler.insert(std::string(g.yol));
    // Comparing addresses also catches a doubled path, which the std::set would hide: bul can
    // return only one of the two.
    EXPECT_EQ(v.bul(g.yol), &g);
  }
  EXPECT_EQ(girdiler, dosyalar);
  // bul matches exact keys; the fallback of routes to the page shell happens in varlikSun.
  EXPECT_EQ(v.bul("/masalar"), nullptr);
  EXPECT_EQ(v.kaydirmalar.size(), kovaSayisi(v.girdiler.size()));
}

}  // namespace
}  // namespace tabvela::kasa
