// SPDX-License-Identifier: MIT
#pragma once
// A switch of language while a screen is up: its labels are written again as the
// template they came from is translated now, without building the screen anew (which
// would replay its entrance and its start). A label the code has written since (a
// count, a name it chose) is not the template's any more and is left for the code.
namespace paw {

class GameObject;
class PoCatalogue;
class World;
struct Template;

namespace i18n {

/// Each label under `root` (instantiated from `tmpl`) that still shows its template text
/// as `before` translated it (null: English) now shows it in the catalogue in use.
/// Objects added since the screen was built are passed over. Returns the labels changed.
int relabel(GameObject& root, const Template& tmpl, const PoCatalogue* before);
/// The same for the roots of `world` that `scene` made (a scene's root objects, found by
/// their names; a persistent one outlives its scene).
int relabelScene(World& world, const Template& scene, const PoCatalogue* before);

}  // namespace i18n
}  // namespace paw
