#include "app/data/adisyon/tipli_satirlar.h"

namespace tabvela::data::adisyon {

const std::vector<tanim::Alan<Masa>>& Masa::alanlar() {
  using M = Masa;
  static const std::vector<tanim::Alan<M>> A = {
      {"id", &M::id},     {"ad", &M::ad},   {"area_id", &M::areaId}, {"sekil", &M::sekil},       {"doku", &M::doku},
      {"sandalye_stili", &M::sandalyeStili}, {"kapasite", &M::kapasite}, {"sira", &M::sira},       {"x", &M::x},
      {"y", &M::y},       {"en", &M::en},   {"boy", &M::boy},        {"rotasyon", &M::rotasyon},
  };
  return A;
}

std::vector<Masa> useTablesSonucu(const Satirlar& satirlar) { return tanim::satirlardan<Masa>(satirlar); }

const std::vector<tanim::Alan<Tab>>& Tab::alanlar() {
  using T = Tab;
  static const std::vector<tanim::Alan<T>> A = {
      {"id", &T::id},
      {"business_id", &T::businessId},
      {"table_id", &T::tableId},
      {"durum", &T::durum},
      {"iskonto_tip", &T::iskontoTip},
      {"iskonto_indirim_id", &T::iskontoIndirimId},
      {"musteri_ad", &T::musteriAd},
      {"not_", &T::not_},
      {"siparis_no", &T::siparisNo},
      {"tip", &T::tip},
      {"musteri_tel", &T::musteriTel},
      {"adres", &T::adres},
      {"acan_user", &T::acanUser},
      {"order_profili_id", &T::orderProfiliId},
      {"grup_id", &T::grupId},
      {"fatura_talebi", &T::faturaTalebi},
      {"okc_odeme_plani", &T::okcOdemePlani},
      {"musteri_id", &T::musteriId},
      {"iskonto_deger", &T::iskontoDeger},
      {"kisi_sayisi", &T::kisiSayisi},
      {"okc_bahsis", &T::okcBahsis},
  };
  return A;
}

std::optional<Tab> useTabSonucu(const Satirlar& satirlar) {
  if (satirlar.empty()) return std::nullopt;
  return tanim::satirdan<Tab>(satirlar.front());
}

}  // namespace tabvela::data::adisyon
