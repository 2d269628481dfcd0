// The fiscal queue's rows, pure over the synced documents and their events:
// each document's state, what needs attention and the badge it gets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/base/mali/durum.h"
#include "app/base/saat.h"

namespace tabvela::screens::mali_fisler {

struct KuyrukBelgesi {
  std::string id, tabId, tur, baslik, createdAt;
  int64_t nesil = 1;
  bool sanal = false;
};

struct KuyrukSatiri {
  KuyrukBelgesi belge;
  mali::BelgeDurumu durum;
  bool iade = false, eslenmis = false, gecikti = false, kararBekliyor = false;
  std::string dikkat;     // empty: nothing to do
  bool dikkatKirmizi = false;
  std::string durumMetni; // the row's status text
  std::string rozet, rozetTon;  // tone: kirmizi, sari, yesil, mavi, notr
};

// Per document; `olaylar` of any of them. Overdue: a refund not matched and
// created more than seven days before `simdi`.
std::vector<KuyrukSatiri> kuyrukSatirlari(const std::vector<KuyrukBelgesi>& belgeler, const std::vector<mali::Olay>& olaylar,
                                         base::ZamanMs simdi);
// "Dikkat gerektiren": rows with an attention text; "Tümü": refunds and
// every document past `sepet_yok`.
bool tumundeMi(const KuyrukSatiri& s);

// Names of a cancel decision and of a refund's document kind.
std::string kararAdi(const std::string& secim);
std::string iadeBelgeAdi(const std::string& tur);

// The refund sheet's checks: a number, a date "YYYY-AA-GG".
std::optional<std::string> iadeEngeli(const std::string& no, const std::string& tarih);
// The cancel decision's first failing check.
std::optional<std::string> kararEngeli(const std::string& secim, bool yetkili, const std::string& yeniNo,
                                       const std::string& eskiNo, bool sebepVar);

}  // namespace tabvela::screens::mali_fisler
