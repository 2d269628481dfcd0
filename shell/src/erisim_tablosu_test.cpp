#include "shell/src/erisim_tablosu.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace tabvela::kasa {
namespace {

TEST(ErisimTablosu, NinetySevenCommandsOfTheNineCoreAreas) {
  std::map<std::string_view, int> alanlar;
  std::set<std::pair<std::string_view, std::string_view>> tekil;
  for (const Komut& k : izinliKomutlar()) {
    ++alanlar[k.alan];
    tekil.insert({k.alan, k.ad});
  }
  EXPECT_EQ(izinliKomutlar().size(), 97u);
  EXPECT_EQ(tekil.size(), 97u);
  EXPECT_EQ(alanlar, (std::map<std::string_view, int>{{"app", 8},
                                                      {"event", 4},
                                                      {"image", 5},
                                                      {"menu", 22},
                                                      {"path", 9},
                                                      {"resources", 1},
                                                      {"tray", 16},
                                                      {"webview", 4},
                                                      {"window", 28}}));
}

TEST(ErisimTablosu, WindowPatterns) {
  struct Durum {
    std::string_view desen, etiket;
    bool eslesir;
  };
  const Durum durumlar[] = {
      {"main", "main", true},   {"main", "main2", false}, {"main", "Main", false}, {"main", "", false},
      {"*", "herhangi", true},  {"*", "", true},          {"ma*n", "main", true},  {"ma*n", "man", true},
      {"ma*n", "mains", false}, {"*n*", "main", true},
  };
  for (const Durum& d : durumlar)
    EXPECT_EQ(PencereDeseni::derle(d.desen).eslesir(d.etiket), d.eslesir) << d.desen << " ~ " << d.etiket;
  EXPECT_THROW(PencereDeseni::derle(""), std::invalid_argument);
}

}  // namespace
}  // namespace tabvela::kasa
