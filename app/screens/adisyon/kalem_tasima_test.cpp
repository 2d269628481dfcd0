/*
 * Checks the move rule and the entry texts on one table of lines, then the empty texts on whole
 * bills, with the same gate flag passed to both.
 */
#include "app/screens/adisyon/kalem_tasima.h"

#include <gtest/gtest.h>

namespace tabvela::screens::adisyon {
namespace {

TEST(KalemTasima, WhichLinesMoveAndWhatTheySay) {
  struct D {
    const char* ne;
    TasinacakKalem k;
    // kapi is the send gate. The same unsent 'yeni' line is blocked with it on and movable with it
    // off, and its text changes from "henüz gönderilmedi" to "gönderildi".
    bool kapi, tasinir;
    const char* alt;
  };
  const D durumlar[] = {
      {"sent under a gate", {"hazir", true, false, "mutfak"}, true, true, "Mutfak · hazır"},
      {"unsent under a gate", {"yeni", false, false, "bar"}, true, false, "Bar · henüz gönderilmedi"},
      {"no gate: sent when added", {"yeni", false, false, "bar"}, false, true, "Bar · gönderildi"},
      {"a combo line", {"teslim", true, true, "mutfak"}, false, false, "Mutfak · menü kalemi"},
      {"cancelled", {"iptal", true, false, "mutfak"}, false, false, "Mutfak · gönderildi"},
      {"delivered", {"teslim", true, false, std::nullopt}, true, true, "Mutfak · teslim edildi"},
      {"in preparation", {"hazirlaniyor", true, false, "mutfak"}, true, true, "Mutfak · hazırlanıyor"},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(kalemTasinabilir(d.k, d.kapi), d.tasinir) << d.ne;
    EXPECT_EQ(kalemAltMetni(d.k, d.kapi), d.alt) << d.ne;
  }
}

TEST(KalemTasima, WhenNothingCanMove) {
  EXPECT_EQ(tasimaBosMetni({}, true)->baslik, "Bu tabvelada kalem yok.");
  EXPECT_EQ(tasimaBosMetni({{"teslim", true, true}, {"teslim", true, true}}, false)->aciklama,
            "Menü kalemleri bölünemez: menü tek parça taşınır, tek tek değil.")
      << "a bill of combo lines only";
  // An unsent line next to a combo line: nothing can move, yet not everything is a combo, so the
  // text about sending is chosen.
  EXPECT_EQ(tasimaBosMetni({{"yeni", false, false}, {"teslim", true, true}}, true)->aciklama,
            "Kalemler henüz mutfağa/bara gönderilmemiş. Gönderilmemiş bir kalemi buradan silip doğru masaya yeniden "
            "yazmak daha hızlı.");
  // One movable line is enough for no empty text.
  EXPECT_FALSE(tasimaBosMetni({{"yeni", false, false}, {"hazir", true, false}}, true));
}

}  // namespace
}  // namespace tabvela::screens::adisyon
