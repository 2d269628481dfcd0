// The line mover's first step: which lines of a bill may move to another
// bill (sent lines only under a send gate; combo lines never, a combo is
// priced as a whole; never cancelled ones), what each entry says under its
// name, and what the sheet says when nothing can move.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tabvela::screens::adisyon {

struct TasinacakKalem {
  std::string durum;  // 'yeni', 'hazirlaniyor', 'hazir', 'teslim', 'iptal'
  bool gonderildi = false;
  bool kombo = false;  // a combo head or part
  std::optional<std::string> istasyon;
};

bool kalemTasinabilir(const TasinacakKalem& k, bool gonderimKapisi);

// "Bar" or "Mutfak", then the reason it cannot move (" · menü kalemi",
// " · henüz gönderilmedi") or its state (" · teslim edildi", " · hazır",
// " · hazırlanıyor", " · gönderildi").
std::string kalemAltMetni(const TasinacakKalem& k, bool gonderimKapisi);

// nullopt when some line can move; else the empty text: "Bu tabvelada kalem
// yok.", or "Taşınabilir kalem yok" with why.
struct TasimaBosMetni {
  std::string baslik, aciklama;
};
std::optional<TasimaBosMetni> tasimaBosMetni(const std::vector<TasinacakKalem>& kalemler, bool gonderimKapisi);

}  // namespace tabvela::screens::adisyon
