#include "engine/render/RenderBackend.h"

#include "engine/render/Mesh.h"

namespace Engine {
namespace {

// Counts what the GL backend would draw, so batching can be tested without a GPU
class NullBackend final : public RenderBackend {
public:
    bool IsNull() const override { return true; }
    void BeginFrame() override {}
    void DrawCamera(const CameraView&, const CameraPass& pass, const FrameLighting&, const DrawList& list,
                    RenderStats& stats) override {
        const Material* last = nullptr;
        for (const DrawBatch& batch : list.Batches()) {
            ++stats.drawCalls;
            if (batch.material != last || pass.naive) ++stats.materialChanges;
            last = batch.material;
            if (batch.mesh) {
                stats.instances += int(batch.count);
                stats.triangles += int(batch.count) * int(batch.mesh->IndexCount(batch.subMesh, batch.subMeshes) / 3);
            } else {
                stats.triangles += int(batch.count / 3);
            }
        }
    }
    void DrawScreen(RenderTexture&, const ScreenGeometry& geometry, RenderStats& stats) override {
        for (size_t i = 0; i < geometry.drawCount; ++i) {
            ++stats.drawCalls;
            stats.triangles += int(geometry.draws[i].quadCount) * 2;
        }
    }
    void Blit(RenderTexture&, RenderTexture&, const Material*) override {}
    void PresentToScreen(RenderTexture&, glm::ivec2) override {}
    bool ReadPixels(RenderTexture&, int, int, Color32*) override { return false; }
    void Finish() override {}
};

}  // namespace

void RenderStats::Add(const RenderStats& other) {
    cameras += other.cameras;
    renderers += other.renderers;
    drawCalls += other.drawCalls;
    instances += other.instances;
    triangles += other.triangles;
    materialChanges += other.materialChanges;
}

std::unique_ptr<RenderBackend> CreateNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace Engine
