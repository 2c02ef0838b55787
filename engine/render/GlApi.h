/*
 * Keeps one list of OpenGL functions and expands it wherever something is needed per function. The
 * struct expands it into a null pointer per entry, and load() expands it again into a lookup that
 * fills those same members, so declaration and loading cannot drift apart. Callers then go through
 * the members much as they would call GL itself, for example gl.BindVertexArray(0). The order
 * matters: make a context current, call load() and check its result, and only then use the
 * pointers or shaderHeader(), whose answer depends on the flag that load() sets last.
 */
#pragma once
// The OpenGL entry points the renderer uses, loaded through SDL once a context
// exists. Kept to what OpenGL 3.3 core and OpenGL ES 3.0 share, so the same
// calls serve desktop and phones. One instance per context; renderer classes
// hold a reference to it.
#include <SDL2/SDL_opengl.h>

#include <string>

namespace eng {

// X(type, name): type of the function pointer and its name without the gl prefix.
#define TM_GL_FUNCTIONS(X)                                                           \
    X(decltype(&glGetString), GetString)                                             \
    X(decltype(&glGetIntegerv), GetIntegerv)                                         \
    X(decltype(&glGetError), GetError)                                               \
    X(decltype(&glViewport), Viewport)                                               \
    X(decltype(&glScissor), Scissor)                                                 \
    X(decltype(&glEnable), Enable)                                                   \
    X(decltype(&glDisable), Disable)                                                 \
    X(decltype(&glClear), Clear)                                                     \
    X(decltype(&glClearColor), ClearColor)                                           \
    X(decltype(&glDepthFunc), DepthFunc)                                             \
    X(decltype(&glDepthMask), DepthMask)                                             \
    X(decltype(&glColorMask), ColorMask)                                             \
    X(decltype(&glBlendFunc), BlendFunc)                                             \
    X(decltype(&glCullFace), CullFace)                                               \
    X(decltype(&glFrontFace), FrontFace)                                             \
    X(decltype(&glPolygonOffset), PolygonOffset)                                     \
    X(decltype(&glReadPixels), ReadPixels)                                           \
    X(decltype(&glPixelStorei), PixelStorei)                                         \
    X(decltype(&glFinish), Finish)                                                   \
    X(decltype(&glFlush), Flush)                                                     \
    X(decltype(&glDrawElements), DrawElements)                                       \
    X(decltype(&glDrawArrays), DrawArrays)                                           \
    X(decltype(&glGenTextures), GenTextures)                                         \
    X(decltype(&glDeleteTextures), DeleteTextures)                                   \
    X(decltype(&glBindTexture), BindTexture)                                         \
    X(decltype(&glTexImage2D), TexImage2D)                                           \
    X(decltype(&glTexSubImage2D), TexSubImage2D)                                     \
    X(decltype(&glTexParameteri), TexParameteri)                                     \
    X(decltype(&glReadBuffer), ReadBuffer)                                           \
    X(PFNGLDRAWBUFFERSPROC, DrawBuffers)                                             \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                 \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                         \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                               \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                         \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                               \
    X(PFNGLBUFFERDATAPROC, BufferData)                                               \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                         \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                     \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                               \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                     \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                     \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                             \
    X(PFNGLCREATESHADERPROC, CreateShader)                                           \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                           \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                         \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                             \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                   \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                           \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                         \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                           \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                               \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                             \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                           \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                 \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                         \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                               \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                               \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                 \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                                 \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                                 \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                                 \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                                 \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                               \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                   \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                     \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                               \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                     \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                           \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                     \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                       \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                   \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                             \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                   \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                             \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)

// A plain set of pointers that owns neither the context nor any GL object, so destroying it
// releases nothing on the GPU. Until load() has returned true, a member may still be null, and
// calling through a null one is undefined behaviour. A const reference is enough to make GL calls,
// because const protects the pointers and not the GL state behind them. To add a function, add one
// X line to the list: the member, the lookup and the failure check all follow. As load() fails
// when an entry is missing, an optional function does not belong there.
struct GlApi {
// For X(decltype(&glViewport), Viewport) this gives a member Viewport with the exact type of
// glViewport, calling convention included. The operand of decltype is not evaluated, so naming the
// function there does not call it. Entries that use a PFN...PROC type take the ready-made pointer
// typedef instead. The name does double duty: it is the member, and with gl put in front it is the
// string load() looks up, so it must match GL's own spelling, capitals included.
#define TM_GL_DECLARE(type, name) type name = nullptr;
    // The semicolon comes from the declaring macro, so none is needed here. Members appear in list
    // order and load() resolves them in that order too, which decides the name reported when
    // several are missing. Only the declaring macro is undefined afterwards; the list itself has
    // to stay defined, because load() expands it with a macro of its own.
    TM_GL_FUNCTIONS(TM_GL_DECLARE)
#undef TM_GL_DECLARE

    bool gles = false;   // an OpenGL ES context: shaders get the ES header

    // Loads every entry point from the current context; false names the first missing one.
    bool load(std::string* missing = nullptr);
    // "#version 330 core" or "#version 300 es" with precisions.
    const char* shaderHeader() const;
};

} // namespace eng
