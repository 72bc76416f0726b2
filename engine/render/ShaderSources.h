/*
 * Holds the GLSL text for drawing lit surfaces, shadow depth, sky, particles, UI and the upscaled
 * scene. Each program string opens with #version, which must stay first, so a variant's defines go
 * in right after that line. Both stages of a pair need the same defines, because VERTEX_LIGHTING
 * and SKY_PER_VERTEX change the variables passed between them. Attribute locations are fixed
 * numbers that the vertex layouts must match. SKY_COLOUR is a marker, not GLSL, and has to be
 * replaced by the skyColour text before compiling.
 */
#pragma once

// GLSL 330 sources of the built-in programs. Lighting runs in linear space; inputs and outputs
// are sRGB values, encoded by hand so any plain RGBA8 target shows the right colours. The curve
// is a gamma of 2 (square in, square root out): within a hair of the standard one, and a
// software rasterizer computes it for a fraction of what pow() costs per pixel.

namespace revline::render::shader_sources {

// iModel fills locations 4 to 7, one per column, so the normal matrix starts at 8. iParams carries
// the specular strength in x, an unlit flag in y (0.5 or more) and the tile size in metres in zw;
// z above zero selects the metre layout. That layout expects positions from -0.5 to 0.5: a face 12
// metres wide with 4 metre tiles gets u from 0 to 3. The shadow lookup is pushed out by
// uNormalOffset where the surface faces the sun and by three times that where it is side-on.
// iColor and iEmission are used unsquared, so they must arrive linear.
inline constexpr const char* surfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iNormal0;
layout(location = 9) in vec4 iNormal1;
layout(location = 10) in vec4 iNormal2;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec4 iEmission;
layout(location = 13) in vec4 iUv;
layout(location = 14) in vec4 iParams;

uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;
uniform vec3 uSunDirection;
#ifdef VERTEX_LIGHTING
uniform vec3 uCameraPosition;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
#endif

// The depth pre-pass runs this same code: the depth it writes must match the shading pass exactly.
invariant gl_Position;

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
out vec4 vLightSpace;
flat out vec2 vParams;
#ifdef VERTEX_LIGHTING
// The light each vertex gets, tinted: a pixel scales the sun's share by its shadow and
// multiplies by the texture. What varies too much over a big triangle stays per pixel: local
// lights, fog and where the shadow map ends.
out vec3 vDiffuse;
out vec3 vSun;
out float vSunFade;  // how much the shadow decides the sun's light (none where the sun grazes)
#endif

void main()
{
    vec4 world = iModel * vec4(aPosition, 1.0);
    vNormal = normalize(mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal);
    vWorld = world.xyz;
    if (iParams.z > 0.0) {
        // Laid out in metres on each face of the object (its scale from its matrix), one tile
        // every iParams.zw: a window grid starts at a building's corner whatever its size.
        // Faces that look up or down show a plain corner of the tile.
        vec3 size = vec3(length(iModel[0].xyz), length(iModel[1].xyz), length(iModel[2].xyz));
        vec3 p = (aPosition + 0.5) * size;
        vec3 a = abs(aNormal);
        vec2 metres = a.x > 0.5 ? vec2(aNormal.x > 0.0 ? p.z : size.z - p.z, p.y)
                    : a.z > 0.5 ? vec2(aNormal.z > 0.0 ? size.x - p.x : p.x, p.y) : vec2(0.01) * iParams.zw;
        vUv = metres / iParams.zw;
    } else {
        vUv = aUv * iUv.xy + iUv.zw;
    }
    vec3 tint = aColor.rgb * aColor.rgb;
    vColor = iColor * vec4(tint, aColor.a);
    // The vertex tint colours the glow too: one lamp material lights white and red lenses.
    vEmission = iEmission.rgb * tint;
    vParams = iParams.xy;
#ifdef SHADOWS
    // Pushed further out where the sun grazes the surface, so round bodies do not shadow
    // themselves in stripes.
    float grazing = 1.0 - clamp(dot(vNormal, uSunDirection), 0.0, 1.0);
    vLightSpace = uLightViewProjection * vec4(world.xyz + vNormal * uNormalOffset * (1.0 + 2.0 * grazing), 1.0);
#else
    vLightSpace = vec4(0.0);
#endif
#ifdef VERTEX_LIGHTING
    vec3 n = vNormal;
    // No facing is known here: a face seen from behind is lit as its front would be.
    if (dot(n, uCameraPosition - world.xyz) < 0.0) n = -n;
    float ndl = max(dot(n, uSunDirection), 0.0);
    bool lit = vParams.y < 0.5;
    vDiffuse = lit ? vColor.rgb * mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) : vColor.rgb;
    vSun = lit ? vColor.rgb * uSunColor * ndl : vec3(0.0);
    vSunFade = smoothstep(0.0, 0.12, ndl);
#ifdef SHADOWS
    vLightSpace = vec4(vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5, 1.0);
#endif
#endif
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* surfaceFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
in vec4 vLightSpace;
flat in vec2 vParams;
#ifdef VERTEX_LIGHTING
in vec3 vDiffuse;
in vec3 vSun;
in float vSunFade;
#endif

uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
// The draw's own local lights (the nearest that reach its instances).
uniform vec4 uLightPosition[4];
uniform vec4 uLightColor[4];
uniform vec4 uLightSpot[4];
uniform int uLightCount;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;

out vec4 fragColor;

// Programs are built in variants (SHADOWS, LOCAL_LIGHTS defined or not): a software rasterizer
// runs every branch for every pixel, so work a draw cannot need is left out of its program.
float sunVisibility()
{
#ifdef SHADOWS
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.z >= 1.0) return 1.0;
#ifdef SINGLE_SHADOW_TAP
    // The linear compare filter still blends 2x2 texels, so the edge is hard but not stepped.
    float lit = texture(uShadowMap, vec3(p.xy, p.z - 0.0005));
#else
    // Four filtered taps a texel apart soften the edge over 4x4 texels, like a 3x3 grid would.
    float sum = 0.0;
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            sum += texture(uShadowMap, vec3(p.xy + (vec2(x, y) - 0.5) * 2.0 * uShadowTexel, p.z - 0.0005));
    // Fade out towards the edge of the map instead of a hard line where it ends.
    float lit = sum / 4.0;
#endif
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = smoothstep(0.0, 0.08, min(edge.x, edge.y));
    return mix(1.0, lit, fade);
#else
    return 1.0;
#endif
}

// x^48 by squaring: the same value as pow(), without the log and exp a software rasterizer
// evaluates by polynomial for every pixel.
float shininess(float x)
{
    float x3 = x * x * x;
    float x6 = x3 * x3;
    float x12 = x6 * x6;
    float x24 = x12 * x12;
    return x24 * x24;
}

// `diffuse` with the light of the draw's own local lights (the nearest that reach its instances).
vec3 withLocalLights(vec3 diffuse, vec3 n)
{
#ifdef LOCAL_LIGHTS
    // Diffuse light only: a lamp's highlight is small beside the sun's, and this loop runs
    // for every pixel of every surface a lamp reaches.
    for (int i = 0; i < uLightCount; ++i) {
        vec3 d = uLightPosition[i].xyz - vWorld;
        float range2 = uLightPosition[i].w * uLightPosition[i].w;
        float dist2 = dot(d, d);
        if (dist2 >= range2) continue;
        vec3 l = d * inversesqrt(max(dist2, 1e-8));
        float k = 1.0 - dist2 / range2;
        float attenuation = k * k;
        if (uLightColor[i].w > -1.5) { // spot: w holds the cosine of the inner cone
            float c = dot(-l, uLightSpot[i].xyz);
            attenuation *= smoothstep(uLightSpot[i].w, uLightColor[i].w, c);
        }
        diffuse += uLightColor[i].rgb * (max(dot(n, l), 0.0) * attenuation);
    }
#endif
    return diffuse;
}

vec3 withFog(vec3 color)
{
    if (uFog == 0) return color;
    float f = clamp((distance(uCameraPosition, vWorld) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    return mix(color, uFogColor, f);
}

#ifdef VERTEX_LIGHTING
void main()
{
    vec4 tex = texture(uTexture, vUv);
    vec3 albedo = tex.rgb * tex.rgb;
    vec3 light = vDiffuse;
#ifdef SHADOWS
    // One filtered tap, faded out where the map ends and where the sun grazes the surface.
    vec3 p = vLightSpace.xyz;
    float shadowed = p.z >= 1.0 ? 0.0 : 1.0 - texture(uShadowMap, vec3(p.xy, p.z - 0.0005));
    vec2 edge = min(p.xy, 1.0 - p.xy);
    light += vSun * (1.0 - shadowed * vSunFade * smoothstep(0.0, 0.08, min(edge.x, edge.y)));
#else
    light += vSun;
#endif
#ifdef LOCAL_LIGHTS
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    if (vParams.y < 0.5) light += vColor.rgb * withLocalLights(vec3(0.0), n);
#endif
    vec3 color = albedo * light + vEmission;
    color = withFog(color);
    fragColor = vec4(sqrt(clamp(color, 0.0, 1.0)), tex.a * vColor.a);
}
#else
void main()
{
    vec4 tex = texture(uTexture, vUv);
    vec3 albedo = tex.rgb * tex.rgb * vColor.rgb;
    float alpha = tex.a * vColor.a;
    vec3 color = albedo;
    if (vParams.y < 0.5) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 toEye = normalize(uCameraPosition - vWorld);
        vec3 diffuse = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        vec3 specular = vec3(0.0);
        float ndl = dot(n, uSunDirection);
        if (ndl > 0.0) {
            // Faded in over the first few degrees of light: smooth normals on a curved body
            // face the sun a little before its faces do.
            float visible = mix(1.0, sunVisibility(), smoothstep(0.0, 0.12, ndl));
            diffuse += uSunColor * ndl * visible;
            vec3 h = normalize(uSunDirection + toEye);
            specular += uSunColor * shininess(max(dot(n, h), 0.0)) * vParams.x * visible;
        }
#ifdef LOCAL_LIGHTS
        diffuse = withLocalLights(diffuse, n);
#endif
        color = albedo * diffuse + specular;
    }
    color += vEmission;
    color = withFog(color);
    fragColor = vec4(sqrt(clamp(color, 0.0, 1.0)), alpha);
}
#endif
)";

// Uses the same locations for position and model matrix as the surface program, so the same vertex
// and instance layout can feed both. Its uLightViewProjection must equal the one given to the
// surface program, or the shadow lookup lands on the wrong texels. No normal offset is applied
// here; only the lookup is shifted. It is no substitute for the surface vertex shader in a camera
// depth pre-pass, where positions have to match exactly.
inline constexpr const char* depthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 iModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * (iModel * vec4(aPosition, 1.0)); }
)";

// Depth is written without any code here. No texture is read, so a see-through texel casts the
// same shadow as a solid one.
inline constexpr const char* depthFragment = R"(#version 330 core
void main() {}
)";

// The sky: one triangle over the screen whose pixels each find their colour, or (SKY_PER_VERTEX)
// a grid of cells whose corners do and whose pixels only blend them, without the sun's sharp disc.
inline constexpr const char* skyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
#ifdef SKY_PER_VERTEX
uniform ivec2 uCells;
out vec3 vColor;
#else
out vec3 vDirection;
#endif
SKY_COLOUR
void main()
{
#ifdef SKY_PER_VERTEX
    const ivec2 corners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
    int cell = gl_VertexID / 6;
    vec2 p = vec2(ivec2(cell % uCells.x, cell / uCells.x) + corners[gl_VertexID % 6]) / vec2(uCells) * 2.0 - 1.0;
#else
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
#endif
    // The view ray through this corner. For a perspective view without translation it is linear
    // across the screen, so it is found once per corner and only normalized per pixel.
    vec4 a = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(p, 1.0, 1.0);
#ifdef SKY_PER_VERTEX
    vColor = clamp(skyColour(normalize(b.xyz / b.w - a.xyz / a.w), false), 0.0, 1.0);
#else
    vDirection = b.xyz / b.w - a.xyz / a.w;
#endif
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The direction is normalized again per pixel because blending between corners changes its length.
// In skyColour the disc is s^16 squared six times: 2 degrees from the sun about 0.54 of it is
// left, at 5 degrees about 0.02. So narrow a peak would fall between the corners of a cell grid,
// which is why the per-vertex variant passes false and keeps only the wide s^8 glow. The ground
// colour is reached in full at dir.y = -0.2. The result is written without a square root. The
// vertex stage puts the sky at depth 1, so the depth test must let a value equal to the cleared
// depth pass.
inline constexpr const char* skyFragment = R"(#version 330 core
#ifdef SKY_PER_VERTEX
in vec3 vColor;
#else
in vec3 vDirection;
#endif
out vec4 fragColor;
SKY_COLOUR
void main()
{
#ifdef SKY_PER_VERTEX
    fragColor = vec4(vColor, 1.0);
#else
    fragColor = vec4(clamp(skyColour(normalize(vDirection), true), 0.0, 1.0), 1.0);
#endif
}
)";

// Put where SKY_COLOUR stands in the sky's sources.
inline constexpr const char* skyColour = R"(uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uSunDisc;
vec3 skyColour(vec3 dir, bool sharpDisc)
{
    // Square roots and repeated squaring instead of pow(): the sky covers much of the screen.
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(dir.y))
                          : mix(uHorizon, uGround, sqrt(min(-dir.y * 5.0, 1.0)));
    if (uSunDisc != 0) {
        float s = max(dot(dir, uSunDirection), 0.0);
        float s2 = s * s;
        float s8 = s2 * s2 * s2 * s2;
        float disc = 0.0;
        if (sharpDisc) {
            disc = s8 * s8;
            for (int i = 0; i < 6; ++i) disc *= disc; // s^1024
        }
        c += uSunColor * (disc * 3.0 + s8 * 0.18);
    }
    return c;
}
)";

// Makes a square from gl_VertexID alone: 0 to 3 give the corners (-1,-1), (1,-1), (-1,1), (1,1),
// the order of a triangle strip. Both attributes must therefore advance per instance, not per
// vertex. The corner is added after uView, so the square always faces the camera, and w is its
// full width: a size of 2 reaches 1 unit to each side. The view looks down -Z, so -p.z is the
// depth in front of the camera, not the straight-line distance the surface fog uses.
inline constexpr const char* particleVertex = R"(#version 330 core
layout(location = 0) in vec4 iPositionSize;
layout(location = 1) in vec4 iColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
out float vDistance;
void main()
{
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0 - 1.0;
    vec4 p = uView * vec4(iPositionSize.xyz, 1.0);
    p.xy += corner * iPositionSize.w * 0.5;
    vCorner = corner;
    vColor = iColor;
    vDistance = -p.z;
    gl_Position = uProjection * p;
}
)";

// Without a texture the particle is a round spot with alpha falling as (1 - r)^1.5: full in the
// centre, about 0.35 halfway, zero at the rim and in the corners. Fog lowers alpha instead of
// mixing in a fog colour, so a particle fades away: with a range of 400 to 1000 it keeps half its
// alpha at 700. The 1e-3 floor guards against a range of zero length. Alpha below 0.003 is less
// than one step of an 8-bit channel, so dropping those pixels spares blending that would hardly
// show.
inline constexpr const char* particleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in float vDistance;
uniform sampler2D uTexture;
uniform int uUseTexture;
uniform int uFog;
uniform vec2 uFogRange;
out vec4 fragColor;
void main()
{
    vec4 c = vColor;
    if (uUseTexture != 0) c *= texture(uTexture, vCorner * 0.5 + 0.5);
    else c.a *= pow(clamp(1.0 - length(vCorner), 0.0, 1.0), 1.5);
    if (uFog != 0) c.a *= 1.0 - clamp((vDistance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    if (c.a < 0.003) discard;
    fragColor = c;
}
)";

// Positions are in whatever units uProjection maps to the screen. Every vertex has z = 0, so
// overlapping elements are layered by draw order, not by depth.
inline constexpr const char* uiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Vertex colour and texture are multiplied as stored, with none of the squaring the surface shader
// does. A plain coloured shape therefore needs a white texture bound.
inline constexpr const char* uiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// The scaled 3D scene stretched over the whole frame: bilinear, sharpened against its four
// neighbours and held inside their range, so edges stay crisp without a bright or dark rim.
inline constexpr const char* upscaleVertex = R"(#version 330 core
out vec2 vUv;
void main()
{
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The clamp stops half a texel short of the covered share, so bilinear filtering cannot blend in
// what lies beyond: with 600 of 1000 texels used, u ends at 0.5995. Only the upper side is held;
// below zero the texture's wrap mode decides. Sharpening adds the difference from the neighbours'
// mean: a centre of 0.6 among 0.4, 0.6, 0.5 and 0.5 with sharpness 0.5 becomes 0.65, and the range
// limit brings it back to 0.6. A flat area stays as it is, and sharpness 0 gives the plain
// bilinear result.
inline constexpr const char* upscaleFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uUsed;  // the share of the texture the scene covers
uniform vec2 uTexel; // one texel of it
uniform float uSharpness;
out vec4 fragColor;
#ifdef PLAIN
// One bilinear tap: a software rasterizer pays per tap over the whole window.
void main() { fragColor = vec4(texture(uScene, min(vUv * uUsed, uUsed - 0.5 * uTexel)).rgb, 1.0); }
#else
// Held inside the covered share: the texture beyond it holds an older, larger frame.
vec3 at(vec2 p) { return texture(uScene, min(p, uUsed - 0.5 * uTexel)).rgb; }
void main()
{
    vec2 uv = vUv * uUsed;
    vec3 c = at(uv);
    vec3 l = at(uv - vec2(uTexel.x, 0.0));
    vec3 r = at(uv + vec2(uTexel.x, 0.0));
    vec3 d = at(uv - vec2(0.0, uTexel.y));
    vec3 u = at(uv + vec2(0.0, uTexel.y));
    vec3 lo = min(c, min(min(l, r), min(d, u)));
    vec3 hi = max(c, max(max(l, r), max(d, u)));
    vec3 sharp = c + uSharpness * (c - 0.25 * (l + r + d + u));
    fragColor = vec4(clamp(sharp, lo, hi), 1.0);
}
#endif
)";

}  // namespace revline::render::shader_sources
