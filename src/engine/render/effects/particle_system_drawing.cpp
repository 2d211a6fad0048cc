/*
 * Turns the living particles into geometry for one camera. Flat shapes are written as world space
 * quads into one shared mesh, while mesh particles become a list of matrices and colors submitted
 * once per material. Both paths refill their buffers on each draw, as the quads depend on the
 * viewer.
 */
#include "engine/render/effects/particle_system.h"
#include "engine/render/scene/camera.h"

namespace Engine {
namespace {

using Shape = ParticleSystem::Shape;

/// The directions of a picture's x and y.
struct Basis {
    Basis Turned(float degrees) const {
        const float sine = std::sin(degrees * degToRad);
        const float cosine = std::cos(degrees * degToRad);
        // A positive angle turns the top towards the right: at 90 degrees up becomes the old
        // right, and right becomes the old down.
        return {right * cosine - up * sine, right * sine + up * cosine};
    }

    Vec3 right;
    Vec3 up;
};

Basis FacingBasis(Shape shape, const Object& viewer) {
    if (shape == Shape::Flat) {
        return {Axis::right, Axis::forward};
    }
    if (shape == Shape::Upright) {
        // Taking the vertical part out of the viewer's right keeps the picture standing when the
        // camera rolls.
        return {Normalized(ProjectOnPlane(viewer.Right(), Axis::up)), Axis::up};
    }
    return {viewer.Right(), viewer.Up()};
}

/// A particle fades before it can fill the screen, which would hide the game and cost most of a frame.
float NearFade(float depth, float size) {
    // A particle of size 2 is gone at depth 1.2, half faded at 2.2 and whole from 3.2.
    return InverseLerp(0.6f * size, 1.6f * size, depth);
}

void AddQuad(MeshData& data, const Vec3& center, const Basis& basis, const Vec2& size, const Color& color,
             const Particle& particle) {
    // Taken before the corners are added, so that the indices point at this quad's own four
    // vertices.
    const auto first = static_cast<std::uint32_t>(data.positions.size());
    const Vec3 front = glm::cross(basis.up, basis.right);
    const Color32 bytes = ToColor32(color);
    for (const Vec2& uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        const Vec2 corner = uv - 0.5f;
        data.positions.push_back(center + basis.right * (corner.x * size.x) + basis.up * (corner.y * size.y));
        // Leaning the normals outwards lights it like a ball.
        data.normals.push_back(front * 0.7f + basis.right * corner.x + basis.up * corner.y);
        data.colors.push_back(bytes);
        data.uv0.push_back(uv);
        // The second set of coordinates hands the shader the particle's variety and progress.
        data.uv1.emplace_back(particle.variety, particle.Progress());
    }
    data.AddQuad(first, first + 1, first + 2, first + 3);
}

Vec3 TumbleAxis(float variety) {
    // The axis depends on variety alone, so a particle keeps it for life. The added 0.1 holds the
    // last component above zero, so there is a length to normalize by.
    return Normalized(Vec3(std::sin(variety * 40.0f), std::cos(variety * 23.0f), variety + 0.1f));
}

}  // namespace

void ParticleSystem::Draw(Camera& camera) {
    if (emitter.Particles().empty()) {
        return;
    }
    if (shape == Shape::Mesh) {
        DrawMeshes(camera);
    } else {
        DrawQuads(camera);
    }
}

void ParticleSystem::DrawQuads(Camera& camera) {
    if (!quads) {
        quads = std::make_shared<Mesh>();
    }
    MeshData& data = quads->Edit();
    data.Clear();

    const Mat4 toWorld = FlightToWorld();
    // The length of the matrix's first column is the scale along the object's x, applied to both
    // sides of the quad. It is 1 for world particles.
    const float scale = glm::length(Vec3(toWorld[0]));
    const Vec3 eye = camera.Owner().Position();
    const Vec3 gaze = camera.Owner().Forward();
    const Basis facing = FacingBasis(shape, camera.Owner());
    for (const Particle& particle : emitter.Particles()) {
        const Vec3 center = TransformPoint(toWorld, particle.position);
        Vec2 size = Vec2(emitter.SizeOf(particle)) * scale;
        Color color = emitter.ColorOf(particle);
        color.a *= camera.orthographic ? 1.0f : NearFade(glm::dot(center - eye, gaze), std::max(size.x, size.y));
        // Particles whose alpha rounds to zero add no quad, so the mesh can end up empty even with
        // particles alive; hence the test before submitting.
        if (ToByte(color.a) == 0) {
            continue;
        }
        float angle = particle.angle;
        if (shape == Shape::Stretched) {
            const Vec3 velocity = TransformVector(toWorld, particle.velocity);
            const Vec2 seen(glm::dot(velocity, facing.right), glm::dot(velocity, facing.up));
            // Measured from up towards right, to match Turned: flight to the viewer's right gives
            // 90 degrees. This replaces the particle's own angle. Flight straight at the viewer
            // gives no stretch.
            angle = std::atan2(seen.x, seen.y) * radToDeg;
            size.y += glm::length(seen) * stretch;
        }
        AddQuad(data, center, facing.Turned(angle), size, color, particle);
    }
    if (!data.indices.empty()) {
        SubmitMesh(camera, quads, Mat4(1.0f));
    }
}

void ParticleSystem::DrawMeshes(Camera& camera) {
    matrices.clear();
    colors.clear();
    const Mat4 toWorld = FlightToWorld();
    for (const Particle& particle : emitter.Particles()) {
        // The particle's angle, which spin advances, turns it about its own axis.
        const Quat rotation = AngleAxis(particle.angle, TumbleAxis(particle.variety));
        // No particle is skipped here, so matrices and colors stay paired by index.
        matrices.push_back(toWorld * Compose(particle.position, rotation, emitter.SizeOf(particle)));
        colors.push_back((emitter.ColorOf(particle) * tint).Rgba());
    }
    const DrawOptions options{
        .bounds = WorldBounds(), .properties = &properties, .colors = colors, .sortingOrder = sortingOrder};
    // Stops at the shorter list: three submeshes with two materials draw the first two.
    for (int subMesh = 0; subMesh < std::min<int>(mesh->SubMeshCount(), std::ssize(materials)); ++subMesh) {
        camera.Submit({mesh, materials[subMesh], subMesh, Owner().GetLayer(), castShadows, receiveShadows}, matrices,
                      options);
    }
}

}  // namespace Engine
