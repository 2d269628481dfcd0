/*
 * Filters a bill's lines for moving and words the result, with tasimaBosMetni reusing
 * kalemTasinabilir so that an empty text and a movable line never occur together.
 */
#include "app/screens/adisyon/kalem_tasima.h"

#include <algorithm>

namespace tabvela::screens::adisyon {

bool kalemTasinabilir(const TasinacakKalem& k, bool gonderimKapisi) {
  return k.durum != "iptal" && !k.kombo && (!gonderimKapisi || k.gonderildi);
}

std::string kalemAltMetni(const TasinacakKalem& k, bool gonderimKapisi) {
  std::string o = k.istasyon && *k.istasyon == "bar" ? "Bar" : "Mutfak";
  // The blocking reasons come before the states, so a delivered combo line reads "menü kalemi" and
  // not "teslim edildi".
  if (k.kombo) return o + " · menü kalemi";
  if (gonderimKapisi && !k.gonderildi) return o + " · henüz gönderilmedi";
  if (k.durum == "teslim") return o + " · teslim edildi";
  if (k.durum == "hazir") return o + " · hazır";
  if (k.durum == "hazirlaniyor") return o + " · hazırlanıyor";
  // Without a gate an unsent 'yeni' line lands here and reads as sent.
  return o + " · gönderildi";
}

std::optional<TasimaBosMetni> tasimaBosMetni(const std::vector<TasinacakKalem>& kalemler, bool gonderimKapisi) {
  if (kalemler.empty()) return TasimaBosMetni{"Bu tabvelada kalem yok.", ""};
  if (std::any_of(kalemler.begin(), kalemler.end(),
                  [&](const TasinacakKalem& k) { return kalemTasinabilir(k, gonderimKapisi); }))
    return std::nullopt;
  // An empty list would also pass all_of, which is why it has returned above.
  if (std::all_of(kalemler.begin(), kalemler.end(), [](const TasinacakKalem& k) { return k.kombo; }))
    return TasimaBosMetni{"Taşınabilir kalem yok", "Menü kalemleri bölünemez: menü tek parça taşınır, tek tek değil."};
  return TasimaBosMetni{"Taşınabilir kalem yok",
                        "Kalemler henüz mutfağa/bara gönderilmemiş. Gönderilmemiş bir kalemi buradan silip doğru "
                        "masaya yeniden yazmak daha hızlı."};
}

}  // namespace tabvela::screens::adisyon
