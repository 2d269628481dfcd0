#include "app/data/tanim/tipli_satir.h"

#include <map>

#include "app/data/cevrimici/satir_bicimi.h"
#include "app/data/sema.h"

namespace tabvela::data::tanim {

std::vector<std::string> alanUyumsuzluklari(const OkumaTanimi& t, const std::vector<AlanKolonu>& alanlar) {
  std::map<std::string, bool> verilen;  // column → the read gives it
  for (const char* liste : {t.okuma.kolonlar, t.yalnizYerel})
    for (const auto& k : cevrimici::kolonlar(liste)) verilen[k.ad] = true;
  const Tablo* tablo = tabloBul(t.okuma.tablo);
  std::vector<std::string> o;
  for (const auto& a : alanlar) {
    if (!verilen.count(a.kolon)) {
      o.push_back(a.kolon + ": " + t.ad + " bu kolonu vermiyor");
      continue;
    }
    if (a.tur == AlanTuru::Ham || !tablo) continue;
    const Kolon* k = tablo->kolon(a.kolon);
    const KolonTuru tur = k ? k->tur : KolonTuru::Metin;  // the implicit `id` is text
    if (a.tur == AlanTuru::Metin && tur != KolonTuru::Metin)
      o.push_back(a.kolon + ": metin okunuyor, tablo sayı tutuyor");
    if (a.tur == AlanTuru::Sayi && tur != KolonTuru::Tamsayi)
      o.push_back(a.kolon + ": tamsayı okunuyor, tablo " +
                  (tur == KolonTuru::Metin ? "metin" : "ondalık") + " tutuyor");
  }
  return o;
}

}  // namespace tabvela::data::tanim
