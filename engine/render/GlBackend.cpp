#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/Log.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlScreenPass.h"
#include "engine/render/GlShaders.h"
#include "engine/render/GpuResources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

constexpr GLuint kModelAttribute = 4;
// Eight versions of the surface program (lit, two-sided, textured), then the full-screen ones
constexpr size_t kSurfacePrograms = 8;
constexpr size_t kProgramCount = kSurfacePrograms + 5;

size_t SurfaceIndex(const GlShaders::SurfaceVariant& v) {
    return (v.lit ? 4 : 0) + (v.lit && v.twoSided ? 2 : 0) + (v.textured ? 1 : 0);
}
GlShaders::SurfaceVariant SurfaceVariantAt(size_t index) {
    return {(index & 4) != 0, (index & 1) != 0, (index & 2) != 0};
}

size_t FullScreenIndex(ShaderProgram program) {
    switch (program) {
        case ShaderProgram::Sky: return kSurfacePrograms;
        case ShaderProgram::Vignette: return kSurfacePrograms + 1;
        case ShaderProgram::Antialias: return kSurfacePrograms + 3;
        case ShaderProgram::EdgeBlend: return kSurfacePrograms + 4;
        default: return kSurfacePrograms + 2;
    }
}

struct MeshVertex {
    float position[3];
    float normal[3];
    uint8_t color[4];
    float uv[2];
};

struct Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> uniforms;
    // Material properties the last material left set, to clear for the next one
    std::vector<std::string> materialProperties;
    uint64_t cameraStamp = 0;

    GLint Uniform(const std::string& name) {
        auto it = uniforms.find(name);
        if (it != uniforms.end()) return it->second;
        GLint location = GL::GetUniformLocation(id, name.c_str());
        uniforms.emplace(name, location);
        return location;
    }
    void Set(const std::string& name, const glm::vec4& v) {
        if (GLint l = Uniform(name); l >= 0) GL::Uniform4fv(l, 1, glm::value_ptr(v));
    }
    void Set(const std::string& name, const glm::vec3& v) {
        if (GLint l = Uniform(name); l >= 0) GL::Uniform3fv(l, 1, glm::value_ptr(v));
    }
    void Set(const std::string& name, const glm::mat4& m) {
        if (GLint l = Uniform(name); l >= 0) GL::UniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(m));
    }
    void Set(const std::string& name, int v) {
        if (GLint l = Uniform(name); l >= 0) GL::Uniform1i(l, v);
    }
};

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

class GlBackend final : public RenderBackend {
public:
    GlBackend() {
        GpuResources::BeginGeneration();
        GL::GenVertexArrays(1, &m_emptyArray);
        GL::GenBuffers(1, &m_instanceBuffer);
        CreateDynamicArray();
    }

    ~GlBackend() override {
        m_screen.reset();
        for (Program& p : m_programs) GL::DeleteProgram(p.id);
        GLuint arrays[] = {m_emptyArray, m_dynamicArray};
        GL::DeleteVertexArrays(2, arrays);
        GLuint buffers[] = {m_instanceBuffer, m_dynamicVertices, m_dynamicIndices};
        GL::DeleteBuffers(3, buffers);
        GpuResources::DeleteReleased();
        GpuResources::EndGeneration();
    }

    bool IsNull() const override { return false; }

    void BeginFrame() override { GpuResources::DeleteReleased(); }

    void DrawCamera(const CameraView& view, const CameraPass& pass, const FrameLighting& lighting, const DrawList& list,
                    RenderStats& stats) override {
        BindTarget(*pass.target);
        ++m_cameraStamp;
        m_view = &view;
        m_lighting = &lighting;
        m_fogged = pass.fogged;
        m_naive = pass.naive;
        m_boundMaterial = nullptr;
        m_boundProgram = nullptr;
        Clear(pass, lighting);
        if (pass.depthTest) GL::Enable(GL_DEPTH_TEST);
        else GL::Disable(GL_DEPTH_TEST);
        GL::DepthFunc(GL_LEQUAL);
        GL::FrontFace(GL_CW);

        m_instances = list.Instances().data();
        UploadInstances(list);
        UploadDynamic(list);
        bool skyPending = pass.clear == CameraClearFlags::Skybox && lighting.sky;
        for (const DrawBatch& batch : list.Batches()) {
            if (skyPending && batch.queue >= lighting.sky->GetRenderQueue()) {
                DrawSky(*lighting.sky);
                skyPending = false;
            }
            Draw(batch, stats);
        }
        if (skyPending) DrawSky(*lighting.sky);
        GL::DepthMask(GL_TRUE);
        GL::Enable(GL_DEPTH_TEST);
    }

    void DrawScreen(RenderTexture& target, const ScreenGeometry& geometry, RenderStats& stats) override {
        if (geometry.drawCount == 0) return;
        if (!m_screen) m_screen = std::make_unique<GlScreenPass>();
        BindTarget(target);
        m_screen->Draw(
            geometry, {target.Width(), target.Height()},
            [this](const Texture& texture) -> uint32_t {
                if (auto* rt = dynamic_cast<const RenderTexture*>(&texture)) {
                    EnsureTarget(const_cast<RenderTexture&>(*rt));
                } else {
                    EnsureTexture(texture);
                }
                return texture.Gpu().texture;
            },
            *Texture::White(), stats);
        m_boundMaterial = nullptr;
        m_boundProgram = nullptr;
    }

    void Blit(RenderTexture& source, RenderTexture& destination, const Material* material) override {
        EnsureTarget(source);
        BindTarget(destination);
        const Material* m = material;
        ShaderProgram kind = m ? m->GetShader().Program() : ShaderProgram::Blit;
        if (kind == ShaderProgram::Lit || kind == ShaderProgram::Unlit) kind = ShaderProgram::Blit;
        Program& program = ProgramAt(FullScreenIndex(kind));
        GL::UseProgram(program.id);
        m_boundProgram = nullptr;
        m_boundMaterial = nullptr;
        if (m) ApplyProperties(program, *m);
        GL::ActiveTexture(GL_TEXTURE0);
        GL::BindTexture(GL_TEXTURE_2D, source.Gpu().texture);
        program.Set("u_source", 0);
        program.Set("u_texel", glm::vec4(1.0f / float(source.Width()), 1.0f / float(source.Height()),
                                         float(source.Width()), float(source.Height())));
        program.Set("u_destination", glm::vec4(float(destination.Width()), float(destination.Height()), 0.0f, 0.0f));
        DrawFullScreen();
    }

    void PresentToScreen(RenderTexture& image, glm::ivec2 screenSize) override {
        if (image.IsWindow()) return;  // drawn there already
        EnsureTarget(image);
        GL::BindFramebuffer(GL_READ_FRAMEBUFFER, image.Target().framebuffer);
        GL::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        GL::BlitFramebuffer(0, 0, image.Width(), image.Height(), 0, 0, screenSize.x, screenSize.y, GL_COLOR_BUFFER_BIT,
                            GL_LINEAR);
        GL::BindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    bool ReadPixels(RenderTexture& image, int first, int rows, Color32* pixels) override {
        EnsureTarget(image);
        GL::BindFramebuffer(GL_FRAMEBUFFER, image.Target().framebuffer);
        GL::PixelStorei(GL_PACK_ALIGNMENT, 1);
        GL::ReadPixels(0, first, image.Width(), rows, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        return GL::GetError() == GL_NO_ERROR;
    }

    void Finish() override { GL::Finish(); }

private:
    // Programs are linked on first use: each costs the software driver a megabyte or more of
    // compiled code and state, and a run uses only some of them (one edge filter, few of the
    // surface versions)
    Program& ProgramAt(size_t index) {
        Program& p = m_programs[index];
        if (p.id) return p;
        if (index < kSurfacePrograms) {
            GlShaders::SurfaceVariant v = SurfaceVariantAt(index);
            p = Link(v.lit ? ShaderProgram::Lit : ShaderProgram::Unlit, GlShaders::Defines(v), "surface");
            return p;
        }
        static constexpr std::pair<ShaderProgram, const char*> kFullScreen[] = {{ShaderProgram::Sky, "sky"},
                                                                                {ShaderProgram::Vignette, "vignette"},
                                                                                {ShaderProgram::Blit, "blit"},
                                                                                {ShaderProgram::Antialias, "antialias"},
                                                                                {ShaderProgram::EdgeBlend,
                                                                                 "edge blend"}};
        const auto& [kind, name] = kFullScreen[index - kSurfacePrograms];
        p = Link(kind, "", name);
        return p;
    }

    Program Link(ShaderProgram kind, const std::string& defines, const char* name) {
        Program p;
        p.id = GlShaders::BuildProgram(GlShaders::VertexSource(kind), GlShaders::FragmentSource(kind), defines, name);
        p.Set("u_mainTexture", 0);
        return p;
    }

    void CreateDynamicArray() {
        GL::GenVertexArrays(1, &m_dynamicArray);
        GL::GenBuffers(1, &m_dynamicVertices);
        GL::GenBuffers(1, &m_dynamicIndices);
        GL::BindVertexArray(m_dynamicArray);
        GL::BindBuffer(GL_ARRAY_BUFFER, m_dynamicVertices);
        GL::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_dynamicIndices);
        constexpr GLsizei stride = sizeof(DynamicVertex);
        GL::EnableVertexAttribArray(0);
        GL::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(offsetof(DynamicVertex, position)));
        GL::EnableVertexAttribArray(2);
        GL::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                reinterpret_cast<void*>(offsetof(DynamicVertex, color)));
        GL::EnableVertexAttribArray(3);
        GL::VertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DynamicVertex, uv)));
        GL::BindVertexArray(0);
    }

    void EnsureTexture(const Texture& texture) {
        Texture::GpuData& g = texture.Gpu();
        uint32_t generation = GpuResources::CurrentGeneration();
        if (g.generation != generation) g = {0, generation, 0};
        if (g.texture && g.version == texture.Version()) return;
        if (!g.texture) GL::GenTextures(1, &g.texture);
        GL::BindTexture(GL_TEXTURE_2D, g.texture);
        GL::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        GL::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       texture.Pixels().data());
        bool smooth = texture.Filter() == FilterMode::Bilinear;
        GL::GenerateMipmap(GL_TEXTURE_2D);
        GL::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
        GL::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
        GLint wrap = texture.Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        GL::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        GL::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        g.version = texture.Version();
    }

    void EnsureTarget(RenderTexture& target) {
        if (target.IsWindow()) return;  // framebuffer 0
        Texture::GpuData& g = target.Gpu();
        RenderTexture::TargetData& t = target.Target();
        uint32_t generation = GpuResources::CurrentGeneration();
        if (t.generation != generation) {
            t = {0, 0, generation};
            g = {0, generation, 0};
        }
        if (t.framebuffer && g.version == target.Version()) return;
        if (!t.framebuffer) {
            GL::GenFramebuffers(1, &t.framebuffer);
            GL::GenTextures(1, &g.texture);
            if (target.HasDepth()) GL::GenRenderbuffers(1, &t.depthBuffer);
        }
        GL::BindTexture(GL_TEXTURE_2D, g.texture);
        GL::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.Width(), target.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       nullptr);
        GL::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        GL::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        GL::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        GL::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        GL::BindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        GL::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.texture, 0);
        if (t.depthBuffer) {
            GL::BindRenderbuffer(GL_RENDERBUFFER, t.depthBuffer);
            GL::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.Width(), target.Height());
            GL::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depthBuffer);
        }
        if (GL::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("RENDER", "The render target " + target.Name() + " is incomplete");
        g.version = target.Version();
    }

    void BindTarget(RenderTexture& target) {
        EnsureTarget(target);
        GL::BindFramebuffer(GL_FRAMEBUFFER, target.Target().framebuffer);
        GL::Viewport(0, 0, target.Width(), target.Height());
    }

    void EnsureMesh(const Mesh& mesh) {
        Mesh::GpuData& g = mesh.Gpu();
        uint32_t generation = GpuResources::CurrentGeneration();
        if (g.generation != generation) {
            g = Mesh::GpuData();
            g.generation = generation;
        }
        if (g.vertexArray && g.version == mesh.Version()) return;
        if (!g.vertexArray) CreateMeshArrays(g);
        std::vector<MeshVertex> vertices(size_t(mesh.VertexCount()));
        for (size_t i = 0; i < vertices.size(); ++i) {
            MeshVertex& v = vertices[i];
            const glm::vec3& p = mesh.Vertices()[i];
            glm::vec3 n = mesh.Normals().empty() ? glm::vec3(0, 1, 0) : mesh.Normals()[i];
            Color32 c = mesh.Colors().empty() ? Color32(255, 255, 255, 255) : mesh.Colors()[i];
            glm::vec2 uv = mesh.UVs().empty() ? glm::vec2(0.0f) : mesh.UVs()[i];
            v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.r, c.g, c.b, c.a}, {uv.x, uv.y}};
        }
        std::vector<uint32_t> indices;
        g.subMeshOffsets.clear();
        for (int s = 0; s < mesh.SubMeshCount(); ++s) {
            g.subMeshOffsets.push_back(uint32_t(indices.size()));
            indices.insert(indices.end(), mesh.Triangles(s).begin(), mesh.Triangles(s).end());
        }
        GL::BindVertexArray(g.vertexArray);
        GL::BindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
        GL::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                       GL_STATIC_DRAW);
        GL::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
        GL::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                       GL_STATIC_DRAW);
        g.version = mesh.Version();
    }

    void CreateMeshArrays(Mesh::GpuData& g) {
        GL::GenVertexArrays(1, &g.vertexArray);
        GL::GenBuffers(1, &g.vertexBuffer);
        GL::GenBuffers(1, &g.indexBuffer);
        GL::BindVertexArray(g.vertexArray);
        GL::BindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
        GL::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
        constexpr GLsizei stride = sizeof(MeshVertex);
        GL::EnableVertexAttribArray(0);
        GL::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        GL::EnableVertexAttribArray(1);
        GL::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        GL::EnableVertexAttribArray(2);
        GL::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                reinterpret_cast<void*>(offsetof(MeshVertex, color)));
        GL::EnableVertexAttribArray(3);
        GL::VertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        for (GLuint c = 0; c < 4; ++c) {
            GL::EnableVertexAttribArray(kModelAttribute + c);
            GL::VertexAttribDivisor(kModelAttribute + c, 1);
        }
        g.instanced = true;
    }

    void UploadInstances(const DrawList& list) {
        const auto& instances = list.Instances();
        // Single draws take their matrix as a constant attribute instead
        bool instancedDraws = std::any_of(list.Batches().begin(), list.Batches().end(),
                                          [](const DrawBatch& b) { return b.mesh && b.count > 1; });
        if (instances.empty() || !instancedDraws) return;
        GL::BindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
        GLsizeiptr bytes = GLsizeiptr(instances.size() * sizeof(glm::mat4));
        // A fresh store each time, so the driver need not wait for draws still reading the old one
        GL::BufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
        GL::BufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
    }

    void UploadDynamic(const DrawList& list) {
        const auto& vertices = list.DynamicVertices();
        const auto& indices = list.DynamicIndices();
        if (vertices.empty() || indices.empty()) return;
        GL::BindVertexArray(m_dynamicArray);
        GL::BindBuffer(GL_ARRAY_BUFFER, m_dynamicVertices);
        GL::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(DynamicVertex)), vertices.data(),
                       GL_STREAM_DRAW);
        GL::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                       GL_STREAM_DRAW);
    }

    void Clear(const CameraPass& pass, const FrameLighting& lighting) {
        GL::DepthMask(GL_TRUE);
        GLbitfield bits = 0;
        switch (pass.clear) {
            case CameraClearFlags::Skybox: {
                // Behind the sky there is only the fog colour, should a sky be missing
                Color c = lighting.fogColor;
                GL::ClearColor(c.r, c.g, c.b, 1.0f);
                bits = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
                break;
            }
            case CameraClearFlags::SolidColor:
                GL::ClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
                bits = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
                break;
            case CameraClearFlags::Depth: bits = GL_DEPTH_BUFFER_BIT; break;
            case CameraClearFlags::Nothing: break;
        }
        if (bits) GL::Clear(bits);
    }

    void SetCameraUniforms(Program& p) {
        if (p.cameraStamp == m_cameraStamp) return;
        p.cameraStamp = m_cameraStamp;
        const FrameLighting& l = *m_lighting;
        p.Set("u_viewProjection", m_view->viewProjection);
        p.Set("u_inverseViewProjection", glm::inverse(m_view->viewProjection));
        p.Set("u_cameraPosition", m_view->position);
        p.Set("u_cameraForward", m_view->forward);
        p.Set("u_lightDirection", l.lightDirection);
        p.Set("u_lightColor", Rgb(l.lightColor));
        p.Set("u_ambientSky", Rgb(l.ambientSky));
        p.Set("u_ambientEquator", Rgb(l.ambientEquator));
        p.Set("u_ambientGround", Rgb(l.ambientGround));
        int fogMode = m_fogged ? l.fogMode : 0;
        p.Set("u_fog", glm::vec4(float(fogMode), l.fogDensity, l.fogStart, l.fogEnd));
        m_cameraFogColor = l.fogColor.ToVec4();
    }

    void ApplyProperties(Program& p, const Material& material) {
        const auto& properties = material.Properties();
        for (const std::string& name : p.materialProperties) {
            bool kept =
                std::any_of(properties.begin(), properties.end(), [&](const auto& q) { return q.name == name; });
            if (!kept) p.Set(name, glm::vec4(0.0f));
        }
        p.materialProperties.clear();
        for (const auto& property : properties) {
            p.Set(property.name, property.value);
            p.materialProperties.push_back(property.name);
        }
    }

    void ApplyState(const Shader& shader) {
        switch (shader.Blend()) {
            case BlendMode::Opaque: GL::Disable(GL_BLEND); break;
            case BlendMode::Alpha:
                GL::Enable(GL_BLEND);
                GL::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                GL::Enable(GL_BLEND);
                GL::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                break;
        }
        GL::DepthMask(shader.DepthWrite() ? GL_TRUE : GL_FALSE);
        if (shader.Cull() == CullMode::Back) {
            GL::Enable(GL_CULL_FACE);
            GL::CullFace(GL_BACK);
        } else {
            GL::Disable(GL_CULL_FACE);
        }
    }

    Program& Bind(const Material& material, RenderStats& stats) {
        const Shader& shader = material.GetShader();
        ShaderProgram kind = shader.Program();
        if (kind != ShaderProgram::Lit && kind != ShaderProgram::Unlit) kind = ShaderProgram::Unlit;
        const Texture* texture = material.MainTexture().get();
        Program& p =
            ProgramAt(SurfaceIndex({kind == ShaderProgram::Lit, texture != nullptr, shader.Cull() == CullMode::Off}));
        if (&material == m_boundMaterial) return p;
        ++stats.materialChanges;
        if (&p != m_boundProgram) {
            GL::UseProgram(p.id);
            m_boundProgram = &p;
        }
        SetCameraUniforms(p);
        ApplyState(shader);
        ApplyProperties(p, material);
        // Additive glows fade into the fog by fading out, not by turning fog-coloured
        p.Set("u_fogColor", shader.Blend() == BlendMode::Additive ? glm::vec4(0.0f) : m_cameraFogColor);
        if (texture) {
            EnsureTexture(*texture);
            GL::ActiveTexture(GL_TEXTURE0);
            GL::BindTexture(GL_TEXTURE_2D, texture->Gpu().texture);
        }
        m_boundMaterial = &material;
        return p;
    }

    // Forgets what is bound, so the next draw sets everything again
    void Forget() {
        m_boundMaterial = nullptr;
        m_boundProgram = nullptr;
        for (Program& p : m_programs) p.cameraStamp = 0;
    }

    void SetIdentityModel() {
        const glm::mat4 identity(1.0f);
        for (GLuint c = 0; c < 4; ++c) GL::VertexAttrib4fv(kModelAttribute + c, glm::value_ptr(identity[int(c)]));
    }

    void Draw(const DrawBatch& batch, RenderStats& stats) {
        if (m_naive) Forget();
        Bind(*batch.material, stats);
        ++stats.drawCalls;
        if (!batch.mesh) {
            GL::BindVertexArray(m_dynamicArray);
            SetIdentityModel();
            GL::VertexAttrib4fv(1, glm::value_ptr(glm::vec4(0.0f, 1.0f, 0.0f, 0.0f)));
            GL::DrawElements(GL_TRIANGLES, GLsizei(batch.count), GL_UNSIGNED_INT,
                             reinterpret_cast<void*>(size_t(batch.first) * sizeof(uint32_t)));
            stats.triangles += int(batch.count / 3);
            return;
        }
        const Mesh& mesh = *batch.mesh;
        EnsureMesh(mesh);
        Mesh::GpuData& g = mesh.Gpu();
        GL::BindVertexArray(g.vertexArray);
        size_t indexCount = mesh.IndexCount(batch.subMesh, batch.subMeshes);
        void* offset = reinterpret_cast<void*>(size_t(g.subMeshOffsets[size_t(batch.subMesh)]) * sizeof(uint32_t));
        stats.instances += int(batch.count);
        stats.triangles += int(batch.count * indexCount / 3);
        if (batch.count == 1) {
            DrawSingle(g, m_instances[batch.first], GLsizei(indexCount), offset);
            return;
        }
        SetInstanceArrays(g, true);
        GL::BindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
        for (GLuint c = 0; c < 4; ++c)
            GL::VertexAttribPointer(kModelAttribute + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                    reinterpret_cast<void*>(size_t(batch.first) * sizeof(glm::mat4) +
                                                            c * sizeof(glm::vec4)));
        GL::DrawElementsInstanced(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_INT, offset, GLsizei(batch.count));
    }

    // The classic way: the model matrix set for the one draw, then an ordinary draw call
    void DrawSingle(Mesh::GpuData& g, const glm::mat4& model, GLsizei indexCount, void* offset) {
        SetInstanceArrays(g, false);
        for (GLuint c = 0; c < 4; ++c) GL::VertexAttrib4fv(kModelAttribute + c, glm::value_ptr(model[int(c)]));
        GL::DrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, offset);
    }

    void SetInstanceArrays(Mesh::GpuData& g, bool on) {
        if (g.instanced == on) return;
        for (GLuint c = 0; c < 4; ++c) {
            if (on) GL::EnableVertexAttribArray(kModelAttribute + c);
            else GL::DisableVertexAttribArray(kModelAttribute + c);
        }
        g.instanced = on;
    }

    void DrawSky(const Material& sky) {
        Program& p = ProgramAt(FullScreenIndex(ShaderProgram::Sky));
        GL::UseProgram(p.id);
        m_boundProgram = &p;
        m_boundMaterial = nullptr;
        SetCameraUniforms(p);
        ApplyProperties(p, sky);
        GL::Disable(GL_BLEND);
        GL::Disable(GL_CULL_FACE);
        GL::DepthMask(GL_FALSE);
        GL::Enable(GL_DEPTH_TEST);
        GL::DepthFunc(GL_LEQUAL);
        GL::BindVertexArray(m_emptyArray);
        GL::DrawArrays(GL_TRIANGLES, 0, 3);
    }

    void DrawFullScreen() {
        GL::Disable(GL_DEPTH_TEST);
        GL::Disable(GL_BLEND);
        GL::Disable(GL_CULL_FACE);
        GL::DepthMask(GL_FALSE);
        GL::BindVertexArray(m_emptyArray);
        GL::DrawArrays(GL_TRIANGLES, 0, 3);
        GL::Enable(GL_DEPTH_TEST);
    }

    std::array<Program, kProgramCount> m_programs;
    std::unique_ptr<GlScreenPass> m_screen;
    GLuint m_emptyArray = 0;
    GLuint m_instanceBuffer = 0;
    GLuint m_dynamicArray = 0;
    GLuint m_dynamicVertices = 0;
    GLuint m_dynamicIndices = 0;

    uint64_t m_cameraStamp = 0;
    const CameraView* m_view = nullptr;
    const FrameLighting* m_lighting = nullptr;
    glm::vec4 m_cameraFogColor{0.0f};
    bool m_fogged = true;
    bool m_naive = false;
    const Material* m_boundMaterial = nullptr;
    Program* m_boundProgram = nullptr;
    const glm::mat4* m_instances = nullptr;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateGlBackend() {
    if (!GL::Load()) return nullptr;
    return std::make_unique<GlBackend>();
}

}  // namespace Engine
