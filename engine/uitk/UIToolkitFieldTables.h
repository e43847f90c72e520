#pragma once
// Names the toolkit's scene components for scene and template files: "Engine.UIDocument" with its
// source data asset ("sourceAsset", a UITemplate id), its panel's render mode ("ScreenSpaceOverlay" or
// "WorldSpace") and reference resolution. Safe to call again.
namespace Engine {
void RegisterUIToolkitFieldTables();
}
