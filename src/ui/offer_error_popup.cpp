/*
 * Swaps popups in one coroutine: the error object is activated before the offer closes, and
 * by-value handles outlast the wait.
 */
#include "ui/offer_error_popup.h"

#include "toolkit/close_and_hide.h"

eng::Sequence OfferErrorPopup::ErrorShow(eng::Ref<eng::PopupAnimator> replaced, eng::Ref<eng::PopupAnimator> errorpopup) {
  if (auto* error = errorpopup.get()) error->gameObject().SetActive(true);
  CloseAndHide(replaced);
  co_await eng::WaitReal(kErrorSeconds);
  CloseAndHide(errorpopup);
}
